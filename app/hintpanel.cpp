// The labels of the bottom panel, placed from their real widths: each takes the size
// of its text at its designed top-left, unless the label before it on its row already
// reaches there, in which case it follows that label. So no label lies on another in
// any language or font. A row whose lines reach below a low panel (a small window,
// a face with tall lines) moves up as a whole, so that its glyphs are not cut.
#include "app/tfvostrel.h"

#include "app/imagepanel.h"

#include <QImage>

#include <algorithm>

namespace vostrel {

namespace {

// Room between two labels of one row that were pushed together, when the panel is
// wide enough; less, down to none, when it is not.
constexpr int kLabelGap = 3;

struct DesignedPlace {
    QLabel *label;
    int left;
    int top;
};

// Places a row from left to right with the given gap; returns the first column after
// the row.
int placeRow(std::initializer_list<DesignedPlace> row, int gap, int raise)
{
    int reached = -1; // first free column after the labels placed so far, -1 for none
    for (const DesignedPlace &p : row) {
        p.label->adjustSize();
        const int left = reached < 0 ? p.left : std::max(p.left, reached + gap);
        p.label->move(left, std::max(0, p.top - raise));
        // An empty label takes no room and cannot be hit.
        if (!p.label->text().isEmpty() && !p.label->isHidden())
            reached = left + p.label->width();
    }
    return reached;
}

// The lowest row of pixels the label's text covers, from its top; -1 for none.
// Drawn rather than measured: glyphs of a fallback face sit on a line of their own
// height, which the label's font's metrics do not know.
int lowestInk(QLabel *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                return y;
        }
    }
    return -1;
}

void placeRow(std::initializer_list<DesignedPlace> row, const QWidget *panel)
{
    // How far the lowest glyph of the row reaches below the panel. Glyphs, not the
    // labels' line boxes: a face with tall lines (the CJK faces) leaves much room
    // under them, and raising a row by all of it would put it on the row above.
    int raise = 0;
    for (const DesignedPlace &p : row) {
        if (p.label->text().isEmpty() || p.label->isHidden())
            continue;
        p.label->adjustSize();
        raise = std::max(raise, p.top + lowestInk(p.label) - (panel->height() - 1));
    }
    for (int gap = kLabelGap; gap > 0; --gap) {
        if (placeRow(row, gap, raise) <= panel->width())
            return;
    }
    placeRow(row, 0, raise);
}

} // namespace

void TFVostrel::placeHintLabels()
{
    placeRow({{lDate, 3, 1}, {lRong, 84, 1}}, suiImagePanelHint);
    placeRow({{Label4, 3, 17}, {Label5, 16, 17}, {Label3, 30, 17}, {lAdd, 50, 17}, {lQQ, 84, 22}, {Label1, 128, 22}},
             suiImagePanelHint);
}

} // namespace vostrel
