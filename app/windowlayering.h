#pragma once
// How the main window lies over the desktop: its translucency, the colour key that
// makes the window colour vanish and lets clicks fall through, and the background the
// cells show through themselves, kept as one snapshot of the main panel.
//
// The window owns one; its layering handlers (N3Click, N4Click, BackgroundSnapshot,
// PaintCellBackground, ...) hand the work here. It needs only a widget to layer and
// the panel whose picture is the background, so it is testable without the window.

#include <QColor>
#include <QImage>

#include <array>

class QPainter;
class QWidget;

namespace vostrel {

class CellTree;
class ColourKeyShape;
class ImagePanel;

// The window colour as designed, until the stored look is applied.
inline const QColor kDesignedFormColor{0x00, 0x80, 0xFF};

class WindowLayering {
public:
    // `window` is what turns translucent and takes the colour key's shape; `main` is
    // the panel whose colour and picture the cells show.
    WindowLayering(QWidget &window, ImagePanel &main, const QColor &formColor);
    ~WindowLayering();

    bool alphaBlend() const { return m_alphaBlend; }
    int alphaBlendValue() const { return m_alphaBlendValue; }
    bool transparentColor() const { return m_transparentColor; }
    QColor transparentColorValue() const { return m_transparentColorValue; }
    // The window colour: the cells' base and what the background starts from.
    QColor formColor() const { return m_formColor; }

    // Each applies the window's opacity and colour key at once.
    void setAlphaBlend(bool on);
    void setAlphaBlendValue(int value);
    void setTransparentColor(bool on);
    void setTransparentColorValue(const QColor &color);
    void setFormColor(const QColor &color) { m_formColor = color; }

    // The main panel's colour and picture as the cells should show through them. Made
    // again only when the panel's size, the window colour, the picture or its mode
    // changed; the picture itself when it is already exactly that.
    QImage backgroundSnapshot();
    // The piece of the snapshot behind `tree` into `canvas`.
    void paintCellBackground(const CellTree &tree, QPainter &canvas);
    // Every cell's base in the window colour, repainted.
    void fillCellBackgrounds(const std::array<CellTree *, 37> &cells);
    // The window's shape from its painting now (it also follows every repaint while
    // the colour key is on).
    void updateShape();
    ColourKeyShape &shape() const { return *m_shape; }

private:
    void apply();

    QWidget &m_window;
    ImagePanel &m_main;
    ColourKeyShape *m_shape;
    QColor m_formColor;
    bool m_alphaBlend = false;
    int m_alphaBlendValue = 100;
    bool m_transparentColor = false;
    QColor m_transparentColorValue;

    QImage m_snapshot;
    QRgb m_snapshotColor = 0;
    qint64 m_snapshotPictureKey = 0;
    int m_snapshotMode = -1;
};

} // namespace vostrel
