// The floor of the start-up benchmark: a bare Qt window as large as the calendar, with
// 37 tree views in a grid, a tray icon and a 17-item menu, and nothing else: no
// database, no settings, no pictures, no calendar arithmetic.
#include "platform/firstpaint.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    window.resize(736, 580);
    constexpr int top = 41, bottom = 12, columns = 7, rows = 6;
    const int cellWidth = window.width() / columns;
    const int cellHeight = (window.height() - top - bottom) / rows;
    for (int n = 0; n < 37; ++n) {
        auto *tree = new QTreeWidget(&window);
        tree->setHeaderHidden(true);
        tree->setGeometry(n % columns * cellWidth, top + n / columns * cellHeight, cellWidth, cellHeight);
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
