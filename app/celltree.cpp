#include "app/celltree.h"

#include "app/imagepanel.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace vostrel {

CellTree::CellTree(int cell, QWidget *parent) : QTreeWidget(parent), m_cell(cell)
{
    setObjectName(QStringLiteral("TreeView%1").arg(cell));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(14);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true); // hot tracking and hover hints
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setScrollBarsShown(false);
    // The background is painted here, in one pass with what shows through it.
    viewport()->setAutoFillBackground(false);
    // Designed in the window colour; the stored look replaces it at start-up.
    setColors(QColor(0x00, 0x80, 0xFF), Qt::white);
}

void CellTree::setColors(const QColor &background, const QColor &text)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    setPalette(pal);
}

void CellTree::setScrollBarsShown(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void CellTree::setBackgroundPainter(BackgroundPainter painter)
{
    m_backgroundPainter = std::move(painter);
    viewport()->update();
}

void CellTree::paintEvent(QPaintEvent *event)
{
    {
        QPainter canvas(viewport());
        canvas.fillRect(event->rect(), palette().brush(QPalette::Base));
        if (m_backgroundPainter)
            m_backgroundPainter(this, canvas, event->rect());
    }
    QTreeWidget::paintEvent(event);
}

} // namespace vostrel
