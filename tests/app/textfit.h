#pragma once
// Finds texts that do not fit where they are shown: a label, button, check box, drop-
// down list, date or time picker or list column narrower or lower than its text
// needs in its own font, one that reaches past the edge of a control that holds it,
// or one that lies under another such control. What a text needs is asked of Qt
// (size hints, font metrics, the style), not of the window's code.

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QPushButton>
#include <QStyle>
#include <QStringList>
#include <QTreeView>
#include <QWidget>

namespace vostrel::test {

inline QString Describe(const QWidget *w, const QString &text)
{
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return QStringLiteral("%1 %2 \"%3\"").arg(w->window()->objectName(), path, text);
}

inline QString RectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString SizeText(const QSize &s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The room a drop-down list needs for the widest of its items and its shown text.
inline QSize ComboNeeds(const QComboBox *combo)
{
    // A list of the same kind sized to its contents, in the same font and style.
    QComboBox probe;
    probe.setStyle(combo->style());
    probe.setFont(combo->font());
    probe.setEditable(combo->isEditable());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < combo->count(); ++i)
        probe.addItem(combo->itemText(i));
    probe.addItem(combo->currentText());
    return probe.sizeHint();
}

// The room a push button's text and icon need inside the button's frame and margins.
// Not its size hint: the style asks every button for 80 pixels or more, whatever its
// text.
inline QSize PushButtonNeeds(const QPushButton *button)
{
    const QFontMetrics fm(button->font());
    QSize contents = fm.size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull()) {
        contents.rwidth() += button->iconSize().width() + 4;
        contents.setHeight(std::max(contents.height(), button->iconSize().height()));
    }
    const QStyle *style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return contents + QSize(margin + frame, margin + frame);
}

// The ink of a line of text drawn with its baseline origin at (0, 0): found in the
// pixels, since the metrics' tight bounds are only an estimate when glyphs come from
// fallback fonts.
inline QRect TextInk(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    const int pad = fm.height();
    QImage image(fm.horizontalAdvance(text) + 2 * pad, 3 * pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(pad, pad + fm.ascent(), text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(-pad, -pad - fm.ascent());
}

// Where a one-line label puts the ink of its text, in its own coordinates: its line
// box aligned in its contents as QLabel aligns it, and the glyphs in it.
inline QRect LabelInk(const QLabel *label)
{
    // A label with a buddy draws its access key's "&" as an underline, not as a glyph.
    QString drawn = label->text();
    if (label->buddy())
        drawn.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    const QFontMetrics fm(label->font());
    const QRect area = label->contentsRect();
    const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const int advance = fm.horizontalAdvance(drawn);
    int x = area.left();
    if (a & Qt::AlignRight)
        x = area.right() + 1 - advance;
    else if (a & Qt::AlignHCenter)
        x = area.left() + (area.width() - advance) / 2;
    int top = area.top() + (area.height() - fm.height()) / 2;
    if (a & Qt::AlignTop)
        top = area.top();
    else if (a & Qt::AlignBottom)
        top = area.bottom() + 1 - fm.height();
    return TextInk(label->font(), drawn).translated(x, top + fm.ascent());
}

// The part of w (in its own coordinates) that its parents leave visible.
inline QRect VisiblePart(const QWidget *w)
{
    QRect r = w->rect();
    const QWidget *child = w;
    QPoint offset(0, 0);
    for (const QWidget *p = w->parentWidget(); p && !child->isWindow(); child = p, p = p->parentWidget()) {
        offset += child->pos();
        r &= p->rect().translated(-offset);
    }
    return r;
}

// What a control covers of its parent: a label its glyphs, any other its whole area.
inline QRect Occupied(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return LabelInk(label).translated(w->pos());
    return w->geometry();
}

inline bool IsTextControl(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QDateTimeEdit *>(w);
}

// Every text of the shown controls of window that needs more room than it has.
inline QStringList TextsThatDoNotFit(QWidget *window)
{
    QStringList problems;
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    controls.prepend(window);
    QList<QWidget *> shown;
    for (QWidget *w : controls) {
        if (!w->isVisibleTo(window) || (w != window && !w->isVisible()))
            continue;
        // The inner parts of a picker or list are judged with their owner.
        if (w->parentWidget() && (qobject_cast<QComboBox *>(w->parentWidget())
                                  || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
            continue;
        QString text;
        QSize needs;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            // As wide as its text; as high as its glyphs reach, so that none is cut.
            text = label->text();
            const QRect ink = LabelInk(label);
            if (label->width() < label->sizeHint().width())
                problems << QStringLiteral("%1: %2 wide, needs %3")
                                .arg(Describe(w, text))
                                .arg(label->width())
                                .arg(label->sizeHint().width());
            if (!VisiblePart(w).contains(ink))
                problems << QStringLiteral("%1: glyphs at %2 in a visible part at %3")
                                .arg(Describe(w, text), RectText(ink), RectText(VisiblePart(w)));
            shown << w;
            continue;
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty() || qobject_cast<QHeaderView *>(w->parentWidget()))
                continue;
            text = button->text();
            auto *push = qobject_cast<QPushButton *>(button);
            needs = push ? PushButtonNeeds(push) : button->sizeHint();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            text = combo->currentText();
            needs = ComboNeeds(combo);
        } else if (auto *picker = qobject_cast<QDateTimeEdit *>(w)) {
            text = picker->text();
            needs = picker->sizeHint();
        } else if (auto *view = qobject_cast<QTreeView *>(w)) {
            QHeaderView *header = view->header();
            if (header->isHidden())
                continue;
            const int room = view->viewport()->width();
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                const QString caption = view->model()->headerData(c, Qt::Horizontal).toString();
                const int width = header->sectionSize(c);
                const int need = std::max(header->sectionSizeHint(c), static_cast<QAbstractItemView *>(view)->sizeHintForColumn(c));
                if (width < need)
                    problems << QStringLiteral("%1: column %2 is %3 wide, its texts need %4")
                                    .arg(Describe(view, caption))
                                    .arg(c)
                                    .arg(width)
                                    .arg(need);
                const int right = header->sectionViewportPosition(c) + width;
                if (right > room)
                    problems << QStringLiteral("%1: column %2 ends at %3, past the list's %4")
                                    .arg(Describe(view, caption))
                                    .arg(c)
                                    .arg(right)
                                    .arg(room);
            }
            continue;
        } else {
            continue;
        }
        const QSize has = w->size();
        if (has.width() < needs.width() || has.height() < needs.height())
            problems << QStringLiteral("%1: has %2, needs %3").arg(Describe(w, text), SizeText(has), SizeText(needs));
        const QRect visible = VisiblePart(w);
        if (visible != w->rect())
            problems << QStringLiteral("%1: cut by its parent, %2 of %3 shown")
                            .arg(Describe(w, text), SizeText(visible.size()), SizeText(has));
        shown << w;
    }
    // Two text controls of one parent must not lie on each other.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown[i];
            QWidget *b = shown[j];
            if (a->parentWidget() != b->parentWidget() || !IsTextControl(a) || !IsTextControl(b))
                continue;
            if (Occupied(a).intersects(Occupied(b)))
                problems << QStringLiteral("%1 overlaps %2").arg(a->objectName(), b->objectName());
        }
    }
    return problems;
}

} // namespace vostrel::test
