#include "app/colourkeyshape.h"

#include "platform/displayflush.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace vostrel {

namespace {

// A shape must not be empty: an empty region means "no shape", the whole window.
// A window with nothing but key pixels keeps one pixel outside itself.
const QRegion kNothingShown(QRect(-1, -1, 1, 1));

} // namespace

QRegion NonKeyRegion(const QImage &source, QRgb key)
{
    const QImage image = (source.format() == QImage::Format_RGB32
                          || source.format() == QImage::Format_ARGB32)
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    const QRgb rgbKey = key & 0x00FFFFFF;
    const int w = image.width();
    const int h = image.height();

    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> spans;     // [begin, end) of this row
    std::vector<std::pair<int, int>> bandSpans; // spans of the band being built
    size_t bandFirst = 0;
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        spans.clear();
        int x = 0;
        while (x < w) {
            while (x < w && (row[x] & 0x00FFFFFF) == rgbKey)
                ++x;
            if (x == w)
                break;
            const int begin = x;
            while (x < w && (row[x] & 0x00FFFFFF) != rgbKey)
                ++x;
            spans.emplace_back(begin, x);
        }
        if (!spans.empty() && spans == bandSpans && y > 0 && rects.size() > bandFirst
            && rects.back().bottom() == y - 1) {
            for (size_t i = bandFirst; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        bandFirst = rects.size();
        for (const auto &[begin, end] : spans)
            rects.emplace_back(begin, y, end - begin, 1);
        bandSpans.swap(spans);
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

ColourKeyShape::ColourKeyShape(QWidget *window) : QObject(window), m_window(window)
{
    m_window->installEventFilter(this);
}

void ColourKeyShape::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    if (on) {
        refresh();
        return;
    }
    m_frame = QImage();
    if (QWindow *window = m_window->windowHandle()) {
        window->setMask(QRegion());
        FlushDisplay();
    }
}

void ColourKeyShape::setKey(const QColor &key)
{
    if (m_key == key)
        return;
    m_key = key;
    if (m_enabled)
        refresh();
}

QRegion ColourKeyShape::shape() const
{
    const QWindow *window = m_window->windowHandle();
    return window ? window->mask() : QRegion();
}

void ColourKeyShape::refresh()
{
    if (!m_enabled || !m_window->isVisible())
        return;
    const QSize size = m_window->size();
    if (size.isEmpty())
        return;
    if (m_frame.size() != size)
        m_frame = QImage(size, QImage::Format_RGB32);
    m_window->render(&m_frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    applyShape(m_frame);
}

void ColourKeyShape::refreshFromBackingStore()
{
    if (!m_enabled || !m_window->isVisible())
        return;
    QBackingStore *store = m_window->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    const QImage *image = device && device->devType() == QInternal::Image ? static_cast<QImage *>(device)
                                                                           : nullptr;
    // Only a plain 32-bit store at one device pixel per pixel holds the key colour
    // exactly where the window has it; anything else is rendered again.
    if (!image || image->size() != m_window->size()
        || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32
            && image->format() != QImage::Format_ARGB32_Premultiplied)) {
        refresh();
        return;
    }
    applyShape(*image);
}

void ColourKeyShape::applyShape(const QImage &frame)
{
    QWindow *window = m_window->windowHandle();
    if (!window)
        return;
    QRegion shape = NonKeyRegion(frame, m_key.rgb());
    if (shape.isEmpty())
        shape = kNothingShown;
    if (shape == window->mask())
        return;
    window->setMask(shape);
    FlushDisplay(); // the server gets the shape now, with the pixels just flushed
}

void ColourKeyShape::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            refresh();
        },
        Qt::QueuedConnection);
}

bool ColourKeyShape::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled)
        return false;
    if (watched != m_window) {
        // The native window was exposed and painted from the backing store.
        if (event->type() == QEvent::Expose)
            scheduleRefresh();
        return false;
    }
    switch (event->type()) {
    case QEvent::UpdateRequest:
        // Every repaint of the window and its children comes through here. Paint
        // first, then set the shape from what was painted, in one go.
        if (m_inUpdate)
            return false;
        m_inUpdate = true;
        QCoreApplication::sendEvent(m_window, event);
        m_inUpdate = false;
        refreshFromBackingStore();
        return true;
    case QEvent::Show:
        if (QWindow *window = m_window->windowHandle())
            window->installEventFilter(this);
        scheduleRefresh();
        return false;
    case QEvent::Resize:
        scheduleRefresh();
        return false;
    default:
        return false;
    }
}

} // namespace vostrel
