// Clicks in the cells and on the "+" label: which day and plan they select, how a
// double click opens a plan, and the drawing and scrolling rules every cell shares.
#include "app/tfvostrel.h"

#include "forms/errorboundary.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/entrydelegate.h"
#include "app/imagepanel.h"
#include "app/monthgrid.h"
#include "app/monthview.h"
#include "app/windowdrag.h"

#include <QMouseEvent>

namespace vostrel {

namespace {

// Mouse and paint events of a cell's list area, handed to the window's handlers.
class CellEvents : public QObject {
public:
    CellEvents(TFVostrel *window, CellTree *tree) : QObject(tree), m_window(window), m_tree(tree)
    {
        tree->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (isOverflowClick(event))
            return true;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A right press only opens the menu: the selection, and with it what the
            // menu's commands act on, stays with the last left click.
            return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_window->TreeView1Click(m_tree);
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_window->TreeView1DblClick(m_tree);
            break;
        case QEvent::Paint:
            m_window->TreeView1AdvancedCustomDraw(m_tree);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A left click on the "+N" line opens the day in the full-screen cell; it
    // selects no node.
    bool isOverflowClick(QEvent *event)
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease
            && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || !m_tree->isOnOverflowLine(e->position().toPoint()))
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            m_window->CellOverflowClick(m_tree);
        return true;
    }

    TFVostrel *m_window;
    CellTree *m_tree;
};

// A click on a label: the left button pressed and released over it.
class LabelClick : public QObject {
public:
    LabelClick(QLabel *label, std::function<void()> onClick) : QObject(label), m_onClick(std::move(onClick))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton
                && static_cast<QWidget *>(watched)->rect().contains(e->position().toPoint()))
                m_onClick();
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

QTreeWidgetItem *selectedNode(const CellTree *tree)
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

} // namespace

void TFVostrel::createCellInteraction()
{
    const auto paintState = [this] {
        EntryPaintState s;
        s.WaitColor = Appearance.WaitColor;
        s.DoingColor = Appearance.DoingColor;
        s.OverColor = Appearance.OverColor;
        s.FormColor = Appearance.FormColor;
        s.ColourKey = N4->isChecked();
        s.TextBase = TextBase;
        return s;
    };
    for (CellTree *tree : TreeView) {
        tree->setItemDelegate(new EntryDelegate(paintState, tree));
        new CellEvents(this, tree);
        tree->setOverflowColorSource([paintState] { return ColorToQColor(paintState().OverColor - 1); });
        connect(tree, &QTreeWidget::itemCollapsed, this,
                [this, tree](QTreeWidgetItem *node) { TreeView1Collapsing(tree, node); });
    }
    new LabelClick(lAdd, [this] { lAddClick(); });
}

void TFVostrel::TreeView1Click(CellTree *sender)
{
    QTreeWidgetItem *node = selectedNode(sender);
    if (!node)
        return;
    if (!N13->isChecked()) {
        N13->setEnabled(true);
        m_grid->followClick(sender);
    }
    m_grid->select(NodeRecord(node));
    Label2->setText(m_grid->selectedRecord()->Title);
    if (!IsDayNode(node))
        N6->setEnabled(true);
}

void TFVostrel::CellOverflowClick(CellTree *sender)
{
    // The day of the cell in the full-screen cell, where all its entries scroll.
    if (N13->isChecked())
        return;
    m_grid->setFullScreenCell(sender, qobject_cast<ImagePanel *>(sender->parentWidget()));
    N13->setEnabled(true);
    N13Click();
}

void TFVostrel::TreeView1DblClick(CellTree *sender)
{
    // A double click never leaves a drag of the window running.
    m_drag->end();
    QTreeWidgetItem *node = selectedNode(sender);
    if (!node || IsDayNode(node))
        return;
    OpenPlanEditor(NodeRecord(node));
}

void TFVostrel::TreeView1AdvancedCustomDraw(CellTree *sender)
{
    if (N7->isChecked())
        return;
    if (sender->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        || sender->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        sender->setScrollBarsShown(false);
}

void TFVostrel::TreeView1Collapsing(CellTree *, QTreeWidgetItem *node)
{
    // Day nodes never fold away.
    node->setExpanded(true);
}

} // namespace vostrel
