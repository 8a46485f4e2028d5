// Window commands of the main window: full screen of one cell, scroll bars, moving
// the window by dragging, the hover hint over entries, lunar texts, start with the
// session, and giving memory back.
#include "app/tfvostrel.h"

#include "forms/errorboundary.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/monthgrid.h"
#include "app/monthview.h"
#include "app/windowdrag.h"
#include "app/windowsummoner.h"
#include "i18n/texttable.h"
#include "platform/autostart.h"
#include "platform/firstpaint.h"
#include "platform/memorytrim.h"
#include "platform/windowstacking.h"
#include "settings/settingkeys.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QToolTip>

namespace vostrel {

namespace {

constexpr unsigned kNoScrollStyle = 0x2000;

// Routes the mouse of the window, its panels, headers and cell lists into the three
// shared handlers, in the coordinates of the control that got the event. Nothing is
// consumed: the lists still select and click as usual.
class WindowMouseRouter : public QObject {
public:
    explicit WindowMouseRouter(TFVostrel *window) : QObject(window), m_window(window) {}

    void watch(QWidget *control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // a double click is also a press
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            break;
        case QEvent::Show:
            if (watched == m_window)
                m_window->keepAtBottom();
            return false;
        case QEvent::Resize:
            if (watched == m_window->suiImagePanelMain)
                m_window->placeFullScreenTree();
            return false;
        default:
            return false;
        }
        auto *control = static_cast<QWidget *>(watched);
        auto *me = static_cast<QMouseEvent *>(event);
        QWidget *sender = control;
        if (auto *tree = qobject_cast<CellTree *>(control->parentWidget());
            tree && control == tree->viewport())
            sender = tree;
        else if (qobject_cast<QLabel *>(control->childAt(me->position().toPoint())))
            return false; // the labels on a panel are controls of their own
        const QPoint p = me->position().toPoint();
        switch (event->type()) {
        case QEvent::MouseMove:
            m_window->suiImagePanel1MouseMove(sender, me->modifiers(), p.x(), p.y());
            break;
        case QEvent::MouseButtonRelease:
            m_window->suiImagePanel1MouseUp(sender, me->button(), me->modifiers(), p.x(), p.y());
            break;
        default:
            m_window->suiImagePanel1MouseDown(sender, me->button(), me->modifiers(), p.x(), p.y());
            break;
        }
        return false;
    }

private:
    TFVostrel *m_window;
};

// A checkable menu item flips its own mark before it reports the click; the handlers
// flip it themselves, as they do when called from code.
void connectOption(QAction *item, TFVostrel *window, void (TFVostrel::*handler)())
{
    QObject::connect(item, &QAction::triggered, window, [item, window, handler] {
        item->setChecked(!item->isChecked());
        (window->*handler)();
    });
}

} // namespace

void TFVostrel::setupWindowCommands()
{
    auto *router = new WindowMouseRouter(this);
    router->watch(this);
    QList<QWidget *> panels = {suiImagePanelMain, pTop, suiImagePanelHint};
    for (int column = 1; column <= 7; ++column)
        panels << header(column);
    for (QWidget *w : panels) {
        router->watch(w);
        w->setMouseTracking(true); // moves reach the handlers with no button down too
    }
    setMouseTracking(true);
    for (CellTree *tree : TreeView)
        router->watch(tree->viewport());
    // Each control handles its own mouse: an event a list or panel leaves unused must
    // not reach the panel below as a second press or move in other coordinates.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<ImagePanel *>(w) || qobject_cast<CellTree *>(w))
            w->setAttribute(Qt::WA_NoMousePropagation);

    connectOption(N3, this, &TFVostrel::N3Click);
    connectOption(N4, this, &TFVostrel::N4Click);
    connectOption(N7, this, &TFVostrel::N7Click);
    connectOption(N9, this, &TFVostrel::N9Click);
    connectOption(N12, this, &TFVostrel::N12Click);
    connectOption(N13, this, &TFVostrel::N13Click);
    connectOption(N14, this, &TFVostrel::N14Click);
    connectOption(N16, this, &TFVostrel::N16Click);
    connect(Timer1, &QTimer::timeout, this, &TFVostrel::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFVostrel::Timer2Timer);
    Timer2->start();
    // Start-up leaves the most to give back: the heap of reading the month and the
    // pages of the font files read for the first glyphs. The program's first trim
    // comes with its first frame, not six seconds later (once: a window made again in
    // the same process finds the fonts already read and nothing new to give back).
    static bool startUpTrimmed = false;
    if (!startUpTrimmed) {
        startUpTrimmed = true;
        AfterFirstFrame(this, [] { TrimResidentMemory(); });
    }
}

void TFVostrel::keepAtBottom()
{
    KeepWindowAtBottom(winId());
    if (!(summoner() && summoner()->forward()))
        lower();
}

// Full screen.

void TFVostrel::N13Click()
{
    RunGuarded(m_services, [&] {
        N13->setChecked(!N13->isChecked());
        N16->setChecked(N13->isChecked());
        keys::AllScreen.write(N13->isChecked());
        if (m_grid->fullScreenTree() && m_grid->fullScreenPanel())
            showFullScreenTree(N13->isChecked());
        update();
    });
}

void TFVostrel::showFullScreenTree(bool on)
{
    SetWinControlsVisible(!on);
    if (on)
        suiImagePanelMain->show();
    m_grid->showFullScreen(on, Label2->height());
}

void TFVostrel::placeFullScreenTree()
{
    // The list fills the main panel above the bottom label.
    m_grid->placeFullScreen(Label2->height());
}

namespace {

// The controls of the window in the order they were made, as a parent lists them:
// panels and lists, but not the parts a list is made of, nor labels.
void collectControls(QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || qobject_cast<QLabel *>(w))
            continue;
        out << w;
        if (qobject_cast<ImagePanel *>(w))
            collectControls(w, out);
    }
}

} // namespace

void TFVostrel::SetWinControlsVisible(bool visible)
{
    QList<QWidget *> controls;
    collectControls(this, controls);
    for (QWidget *w : controls)
        w->setVisible(visible);
    update();
}

void TFVostrel::N7Click()
{
    N7->setChecked(!N7->isChecked());
    CellTree *tree = m_grid->fullScreenTree();
    if (!tree)
        return;
    SetWindowStyleBits(tree, kNoScrollStyle, !N7->isChecked());
    tree->setScrollBarsShown(N7->isChecked());
}

// Dragging the window, and the hover hint over entries.

void TFVostrel::suiImagePanel1MouseDown(QWidget *sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                        int X, int Y)
{
    if (auto *tree = qobject_cast<CellTree *>(sender)) {
        if (!tree->itemAt(X, Y) || !N16->isChecked())
            return;
    }
    m_drag->press(QPoint(X, Y));
}

void TFVostrel::suiImagePanel1MouseMove(QWidget *sender, Qt::KeyboardModifiers, int X, int Y)
{
    auto *tree = qobject_cast<CellTree *>(sender);
    if (tree && !N16->isChecked()) {
        QTreeWidgetItem *node = tree->itemAt(X, Y);
        if (!node || !m_grid->hover(node))
            return;
        const QRect textRect = tree->visualItemRect(node);
        const QString text = node->text(0);
        const QPoint at(textRect.left() + QFontMetrics(tree->font()).horizontalAdvance(text) + 5,
                        textRect.top());
        Label2->setText(IsDayNode(node) ? tree->toolTip() : text);
        if (TextBase != kTextBaseSimplifiedChinese && TextBase != kTextBaseTraditionalChinese) {
            tree->setToolTip(text + QLatin1Char('\r'));
            Label2->setText(text);
        }
        QToolTip::showText(tree->viewport()->mapToGlobal(at), tree->hintText(), tree);
    }
    m_drag->move(QPoint(X, Y));
}

void TFVostrel::suiImagePanel1MouseUp(QWidget *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // The place is stored first: a drag ends whatever the store answers.
    if (m_drag->end())
        RunGuarded(m_services, [this] {
            keys::Top.write(y());
            keys::Left.write(x());
        });
}

void TFVostrel::Timer1Timer()
{
    m_drag->expire();
}

void TFVostrel::N16Click()
{
    N16->setChecked(!N16->isChecked());
    m_drag->end();
}

// Other commands.

void TFVostrel::N14Click()
{
    RunGuarded(m_services, [&] {
        N14->setChecked(!N14->isChecked());
        keys::UnShow.write(N14->isChecked());
        // Today's month comes back, with the window left on screen meanwhile.
        const DayNumber shown = today();
        m_grid->forgetHover(); // the nodes it could point at go with the layout
        LayoutGrid();
        ShowMonth(shown);
        LoadMonthPlans(shown);
    });
}

void TFVostrel::N12Click()
{
    N12->setChecked(!N12->isChecked());
}

void TFVostrel::N9Click()
{
    RunGuarded(m_services, [&] {
        N9->setChecked(!N9->isChecked());
        lower();
        // The choice is kept, and each start makes the entry follow it.
        keys::AutoStart.write(N9->isChecked());
        SetAutostart(N9->isChecked(), QCoreApplication::applicationFilePath());
    });
}

void TFVostrel::Timer2Timer()
{
    TrimWorkingSet();
}

void TFVostrel::TrimWorkingSet()
{
    TrimResidentMemory();
    QCoreApplication::processEvents();
}

} // namespace vostrel
