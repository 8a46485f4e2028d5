#include "app/tfvostrel.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/hoverhint.h"
#include "app/imagepanel.h"
#include "app/monthgrid.h"
#include "app/planediting.h"
#include "app/windowdrag.h"
#include "app/windowlayering.h"
#include "app/windowsummoner.h"
#include "forms/errorboundary.h"
#include "settings/dateformats.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScreen>

namespace vostrel {

namespace {

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void styleLabel(QLabel *label, const QColor &color, const QString &family, int pixelSize,
                bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    // Its own, not the window font's: a style name such as "Oblique" would override
    // the weight and slant above.
    f.setStyleName(QString());
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

} // namespace

TFVostrel::TFVostrel(Services services, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("FVostrel"));
    resize(kDesignedWidth, kDesignedHeight);
    createControls();
    createMenu();
    connectWebLabels();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    m_drag = new WindowDrag(*this, *Timer1);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(6000);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(59000);
    connectReminders();

    createEditing();
    setupLayering();
    setupWindowCommands();
    createMonthView();
    createKeyboardAccess();
    FormCreate();
    startReminders();
}

TFVostrel::~TFVostrel() = default;

DayNumber TFVostrel::today() const { return DateOf(m_services.today()); }

void TFVostrel::createControls()
{
    suiImagePanelMain = new ImagePanel(QStringLiteral("suiImagePanelMain"), this);
    // The designed look until the stored one is applied: 736 by 580 in the window colour.
    suiImagePanelMain->setColor(kDesignedFormColor);

    pTop = new ImagePanel(QStringLiteral("pTop"), suiImagePanelMain);
    pTop->setGeometry(0, 0, width(), kHeaderStripHeight);
    m_grid = std::make_unique<MonthGrid>(*suiImagePanelMain, *pTop);
    TreeView = m_grid->cells();

    suiImagePanelHint = new ImagePanel(QStringLiteral("suiImagePanelHint"), suiImagePanelMain);
    SetControlTag(suiImagePanelHint, kWeekdayTag);
    const QString sans = QStringLiteral("MS Sans Serif");
    const QString song = QStringLiteral("宋体");
    lDate = makeLabel(QStringLiteral("lDate"), QString(), suiImagePanelHint, QRect(3, 1, 80, 16));
    lRong = makeLabel(QStringLiteral("lRong"), QString(), suiImagePanelHint, QRect(84, 1, 136, 16));
    // The shown month's hint (a year whose days off are not known) shows on hover.
    new HoverHint(lDate);
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("<"), suiImagePanelHint, QRect(3, 17, 13, 24));
    Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("!"), suiImagePanelHint, QRect(16, 17, 7, 24));
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral(">"), suiImagePanelHint, QRect(30, 17, 13, 24));
    lAdd = makeLabel(QStringLiteral("lAdd"), QStringLiteral("+"), suiImagePanelHint, QRect(50, 17, 13, 24));
    lQQ = makeLabel(QStringLiteral("lQQ"), QString(), suiImagePanelHint, QRect(84, 22, 40, 16));
    Label1 = makeLabel(QStringLiteral("Label1"), QString(), suiImagePanelHint, QRect(128, 22, 90, 16));
    for (QLabel *l : {lDate, lRong})
        styleLabel(l, Qt::white, song, 12);
    for (QLabel *l : {Label4, Label5, Label3, lAdd})
        styleLabel(l, Qt::white, sans, 19, true);
    styleLabel(lQQ, Qt::white, song, 13);
    styleLabel(Label1, Qt::white, song, 13, true, true);
    for (QLabel *l : {Label4, Label5, Label3, lAdd, lQQ, Label1})
        l->setCursor(Qt::PointingHandCursor);

    Label2 = makeLabel(QStringLiteral("Label2"), QString(), suiImagePanelMain, QRect(0, 0, width(), 12));
    styleLabel(Label2, Qt::red, song, 12);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setToolTip(QStringLiteral("双击搜索"));
}

void TFVostrel::createMenu()
{
    PmPop = new QMenu(this);
    PmPop->setObjectName(QStringLiteral("PmPop"));
    auto item = [this](QAction *&slot, const char *name, const QString &caption, bool checkable) {
        slot = PmPop->addAction(caption);
        slot->setObjectName(QString::fromLatin1(name));
        slot->setCheckable(checkable);
    };
    auto separator = [this](QAction *&slot, const char *name) {
        slot = PmPop->addSeparator();
        slot->setObjectName(QString::fromLatin1(name));
    };
    // Designed captions; the language texts replace them when a month is shown.
    item(N8, "N8", QStringLiteral("设置"), false);
    separator(N5, "N5");
    item(N2, "N2", QStringLiteral("增加提示"), false);
    item(N6, "N6", QStringLiteral("查看任务明细"), false);
    item(N17, "N17", QStringLiteral("查询"), false);
    separator(N10, "N10");
    item(N7, "N7", QStringLiteral("显示滚动条"), true);
    item(N13, "N13", QStringLiteral("全屏"), true);
    item(N3, "N3", QStringLiteral("透明"), true);
    item(N4, "N4", QStringLiteral("穿透"), true);
    item(N11, "N11", QStringLiteral("颜色字体设置"), false);
    item(N16, "N16", QStringLiteral("允许窗口移动"), true);
    item(N15, "N15", QStringLiteral("弹出提示"), true);
    item(N14, "N14", QStringLiteral("不显示农历"), true);
    item(N12, "N12", QStringLiteral("置后"), true);
    item(N9, "N9", QStringLiteral("自动启动"), true);
    item(N18, "N18", QStringLiteral("导入日历文件…"), false);
    item(N19, "N19", QStringLiteral("导出日历文件…"), false);
    item(N1, "N1", QStringLiteral("退出"), false);

    N6->setEnabled(false);
    N13->setEnabled(false);
    N15->setChecked(true);
    N14->setChecked(true);
    N14->setVisible(false);
    N12->setChecked(true);
    N12->setVisible(false);
    N9->setChecked(true);

    connect(N1, &QAction::triggered, this, &TFVostrel::N1Click);
    connect(N17, &QAction::triggered, this, &TFVostrel::N17Click);
    connect(N18, &QAction::triggered, this, &TFVostrel::N18Click);
    connect(N19, &QAction::triggered, this, &TFVostrel::N19Click);
    for (CellTree *tree : TreeView) {
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint &pos) { PmPop->popup(tree->viewport()->mapToGlobal(pos)); });
    }
}

void TFVostrel::N1Click()
{
    close();
    QApplication::quit();
}

void TFVostrel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    suiImagePanelMain->setGeometry(rect());
    pTop->setGeometry(0, 0, width(), pTop->height());
    Label2->setGeometry(0, height() - 12, width(), 12);
    Label2->raise();
}

void TFVostrel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

bool TFVostrel::event(QEvent *event)
{
    // Whatever raised the window, it goes back to the bottom: without a window
    // manager the stays-on-bottom hint alone does nothing. Not while the user has
    // called it forward.
    if (event->type() == QEvent::WindowActivate && isVisible() && !(m_summoner && m_summoner->forward()))
        lower();
    return QWidget::event(event);
}

void TFVostrel::FormShow()
{
    if (!(m_summoner && m_summoner->forward()))
        lower();
    if (N13->isChecked() && m_grid->fullScreenTree() && m_grid->fullScreenPanel()) {
        showFullScreenTree(true);
        update();
    }
}

} // namespace vostrel
