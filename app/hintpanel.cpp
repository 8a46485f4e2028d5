// The labels of the bottom panel, placed from their real widths: each takes the size
// of its text at its designed top-left, unless the label before it on its row already
// reaches there, in which case it follows that label. So no label lies on another in
// any language or font.
#include "app/tfvostrel.h"

#include "app/imagepanel.h"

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
int placeRow(std::initializer_list<DesignedPlace> row, int gap)
{
    int reached = -1; // first free column after the labels placed so far, -1 for none
    for (const DesignedPlace &p : row) {
        p.label->adjustSize();
        const int left = reached < 0 ? p.left : std::max(p.left, reached + gap);
        p.label->move(left, p.top);
        // An empty label takes no room and cannot be hit.
        if (!p.label->text().isEmpty() && !p.label->isHidden())
            reached = left + p.label->width();
    }
    return reached;
}

void placeRow(std::initializer_list<DesignedPlace> row, const QWidget *panel)
{
    for (int gap = kLabelGap; gap > 0; --gap) {
        if (placeRow(row, gap) <= panel->width())
            return;
    }
    placeRow(row, 0);
}

} // namespace

void TFVostrel::placeHintLabels()
{
    placeRow({{lDate, 3, 1}, {lRong, 84, 1}}, suiImagePanelHint);
    placeRow({{Label4, 3, 17}, {Label5, 16, 17}, {Label3, 30, 17}, {lAdd, 50, 17}, {lQQ, 84, 22}, {Label1, 128, 22}},
             suiImagePanelHint);
}

} // namespace vostrel
