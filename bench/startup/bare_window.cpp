// The floor of the start-up benchmark: a bare Qt window as large as the calendar, with
// 37 tree views in a grid, a tray icon and a 17-item menu, and nothing else: no
// database, no settings, no pictures, no calendar arithmetic.
//
// With --content PICTURE it also shows what the calendar's month shows and no more: the
// picture (any format Qt reads) under the whole window, seven weekday headers, and in
// each cell a bold caption of a day and its lunar date in Chinese, as fixed texts; with
// --entries N also N plan lines under each caption and a line "+87" after them.
// That is the floor of drawing the same pixels with Qt, without the calendar's
// database, settings, arithmetic and the rest of its windows.
#include "platform/firstpaint.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QWidget>

namespace {

class PictureWindow : public QWidget {
public:
    PictureWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint) {}
    QImage picture;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (picture.isNull())
            p.fillRect(rect(), palette().window());
        else
            p.drawImage(rect(), picture);
    }
};

QString caption(int day)
{
    static const char *const lunar[] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                                        "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
                                        "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    return QStringLiteral("%1日 ").arg(day) + QString::fromUtf8(lunar[(day + 19) % 30]);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QCoreApplication::arguments();
    const int contentAt = arguments.indexOf(QStringLiteral("--content"));
    const bool content = contentAt > 0 && contentAt + 1 < arguments.size();
    const int entriesAt = arguments.indexOf(QStringLiteral("--entries"));
    const int entries = entriesAt > 0 && entriesAt + 1 < arguments.size() ? arguments.at(entriesAt + 1).toInt() : 0;

    PictureWindow window;
    window.resize(736, 580);
    constexpr int top = 41, bottom = 12, columns = 7, rows = 6;
    const int cellWidth = window.width() / columns;
    const int cellHeight = (window.height() - top - bottom) / rows;
    if (content) {
        window.picture = QImage(arguments.at(contentAt + 1));
        static const char *const weekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
        for (int n = 0; n < columns; ++n) {
            auto *header = new QLabel(QString::fromUtf8(weekdays[n]), &window);
            header->setAlignment(Qt::AlignCenter);
            header->setGeometry(n * cellWidth, 0, cellWidth, top);
        }
    }
    for (int n = 0; n < 37; ++n) {
        auto *tree = new QTreeWidget(&window);
        tree->setHeaderHidden(true);
        tree->setGeometry(n % columns * cellWidth, top + n / columns * cellHeight, cellWidth, cellHeight);
        if (content) {
            // See-through, as the calendar's cells are over its picture.
            tree->setFrameShape(QFrame::NoFrame);
            tree->viewport()->setAutoFillBackground(false);
        }
        if (content && n >= 2 && n < 33) {
            auto *item = new QTreeWidgetItem(tree, QStringList{caption(n - 1)});
            QFont bold = tree->font();
            bold.setBold(true);
            item->setFont(0, bold);
            for (int e = 0; e < entries; ++e)
                new QTreeWidgetItem(item, QStringList{QStringLiteral("Plan %1 of the day, some words(09:30:00)").arg(n * 97 + e)});
            if (entries > 0)
                new QTreeWidgetItem(item, QStringList{QStringLiteral("+87")});
            item->setExpanded(true);
        }
    }

    QMenu menu(&window);
    for (int n = 1; n <= 17; ++n)
        menu.addAction(QStringLiteral("菜单项 %1").arg(n))->setCheckable(n % 2 == 0);

    QPixmap pixmap(22, 22);
    pixmap.fill(QColor(0xFF, 0x80, 0x00));
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.setContextMenu(&menu);
    tray.show();

    vostrel::MarkFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}
