#include "app/celltree.h"

#include "app/imagepanel.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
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
    // The one column follows the viewport's width. The tree view repaints a resized
    // column a turn later, which paints every cell of a window just shown a second
    // time right after its first frame; here the repaint joins the resize instead.
    disconnect(header(), SIGNAL(sectionResized(int, int, int)), this, SLOT(columnResized(int, int, int)));
    connect(header(), &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, this, [this] { updateSpokenTexts(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { updateSpokenTexts(); });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    updateSpokenTexts();
            });
}

void CellTree::setSpokenTextUpdater(std::function<void(CellTree &)> updater)
{
    m_spokenTexts = std::move(updater);
    updateSpokenTexts();
}

void CellTree::updateSpokenTexts()
{
    // Setting the texts changes the nodes' data again; that change is its own.
    if (!m_spokenTexts || m_updatingSpokenTexts)
        return;
    m_updatingSpokenTexts = true;
    m_spokenTexts(*this);
    m_updatingSpokenTexts = false;
}

void CellTree::setFocusFrameShown(bool shown)
{
    if (m_focusFrame == shown)
        return;
    m_focusFrame = shown;
    viewport()->update();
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

namespace {

// How many entries the hover hint lists before it gives up with "+N".
constexpr int kHintEntries = 10;

} // namespace

void CellTree::setOverflowLineEnabled(bool on)
{
    m_overflowLine = on;
    viewport()->update();
}

void CellTree::setOverflowColorSource(std::function<QColor()> color)
{
    m_overflowColor = std::move(color);
    viewport()->update();
}

CellTree::Overflow CellTree::overflow() const
{
    Overflow result;
    if (!m_overflowLine || verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || topLevelItemCount() == 0)
        return result;
    const int height = viewport()->height();
    // Nodes top to bottom as the list shows them; the last fully visible one.
    int total = 0;
    int lastFit = -1;
    QRect lastFitRect;
    bool allFit = true;
    for (QTreeWidgetItem *node = topLevelItem(0); node; node = itemBelow(node)) {
        const QRect r = visualItemRect(node);
        if (r.isValid() && r.top() >= 0 && r.bottom() < height) {
            lastFit = total;
            lastFitRect = r;
        } else {
            allFit = false;
        }
        ++total;
        if (r.isValid() && r.top() >= height) {
            // Rows stack downwards: every node below this one lies below the viewport
            // too. They are only counted; their places would need the height of each
            // (a text layout per row, 2,800 in a crowded month).
            for (node = itemBelow(node); node; node = itemBelow(node))
                ++total;
            break;
        }
    }
    if (allFit)
        return result;
    if (lastFit >= 1) {
        // The line takes the place of the last row that fits; the day node stays.
        result.hidden = total - lastFit;
        result.line = QRect(0, lastFitRect.top(), viewport()->width(), lastFitRect.height());
    } else {
        result.hidden = total - 1;
    }
    return result;
}

bool CellTree::isOnOverflowLine(const QPoint &viewportPos) const
{
    const Overflow o = overflow();
    return o.hidden > 0 && o.line.contains(viewportPos);
}

QString CellTree::hintText() const
{
    QString hint = toolTip();
    const Overflow o = overflow();
    if (o.hidden <= 0 || topLevelItemCount() == 0)
        return hint;
    const QTreeWidgetItem *day = topLevelItem(0);
    QStringList lines;
    if (!hint.trimmed().isEmpty())
        lines << hint.trimmed();
    const int listed = std::min(day->childCount(), kHintEntries);
    for (int i = 0; i < listed; ++i)
        lines << day->child(i)->text(0);
    if (day->childCount() > listed)
        lines << QStringLiteral("+%1").arg(day->childCount() - listed);
    return lines.join(QLatin1Char('\n'));
}

bool CellTree::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString hint = hintText();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, this);
        return true;
    }
    return QTreeWidget::viewportEvent(event);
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
    paintOverflowLine();
    if (m_focusFrame) {
        QPainter canvas(viewport());
        QPen pen(palette().color(QPalette::Text), 1, Qt::DotLine);
        canvas.setPen(pen);
        canvas.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void CellTree::paintOverflowLine()
{
    const Overflow o = overflow();
    if (o.hidden <= 0 || o.line.isEmpty())
        return;
    // The line covers the row it replaces and the cut rows below it: the cell's
    // background again, then "+N".
    const QRect cover(0, o.line.top(), viewport()->width(), viewport()->height() - o.line.top());
    QPainter canvas(viewport());
    canvas.setClipRect(cover);
    canvas.fillRect(cover, palette().brush(QPalette::Base));
    if (m_backgroundPainter)
        m_backgroundPainter(this, canvas, cover);
    canvas.setFont(font());
    canvas.setPen(m_overflowColor ? m_overflowColor() : palette().color(QPalette::Text));
    canvas.drawText(o.line.adjusted(indentation() + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    QStringLiteral("+%1").arg(o.hidden));
}

} // namespace vostrel
