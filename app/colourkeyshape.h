#pragma once
// The colour key of a top-level window: every pixel painted exactly in the key
// colour is left out of the window's shape, so it is not drawn and a click on it
// reaches whatever lies below. While the key is on, the shape follows the painting:
// after each repaint of the window the new picture is scanned and the shape set
// again when it changed.
//
// The shape is given to the native window only, not to the widget: a widget mask
// would clip all painting to its thousands of rectangles and leave the backing store
// without the pixels the next shape is made from.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRegion>

class QWidget;

namespace vostrel {

// The pixels of image (RGB32 or ARGB32) whose colour is not exactly key, as y-x banded
// rectangles: one band per run of rows with the same spans.
QRegion NonKeyRegion(const QImage &image, QRgb key);

class ColourKeyShape : public QObject {
    Q_OBJECT
public:
    explicit ColourKeyShape(QWidget *window);

    bool isEnabled() const { return m_enabled; }
    QColor key() const { return m_key; }
    // On: the window takes the shape of its non-key pixels. Off: the whole window again.
    void setEnabled(bool on);
    void setKey(const QColor &key);

    // Renders the window as it is now and sets its shape; does nothing while the key
    // is off or the window is hidden.
    void refresh();
    // The shape the native window has now (empty: none).
    QRegion shape() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRefresh();
    // After a repaint: the backing store holds the whole window as just painted.
    void refreshFromBackingStore();
    void applyShape(const QImage &frame);

    QWidget *m_window;
    bool m_enabled = false;
    QColor m_key;
    bool m_refreshQueued = false;
    bool m_inUpdate = false;
    QImage m_frame; // kept between refreshes: the window is rendered into it every time
};

} // namespace vostrel
