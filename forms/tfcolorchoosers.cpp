#include "forms/tfcolorchoosers.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vostrel {

namespace {

bool IsPlainWidth(const QString &style)
{
    for (const char *word : {"Condensed", "Expanded", "Narrow", "Wide", "Compressed", "Extended"}) {
        if (style.contains(QLatin1String(word), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QIcon Swatch(const QColor &color)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

QString FaceOf(const QFont &font)
{
    const QStringList styles = QFontDatabase::styles(font.family());
    if (!font.styleName().isEmpty() && styles.contains(font.styleName()))
        return font.styleName();
    // The face whose weight and slant are the font's, of normal width when there is
    // one: DejaVu Sans's regular face is "Book", and "Oblique" must not stand for it.
    QString best;
    for (const QString &style : styles) {
        const QFont face = QFontDatabase::font(font.family(), style, font.pointSize() > 0 ? font.pointSize() : 9);
        if (face.weight() != font.weight() || face.italic() != font.italic())
            continue;
        if (best.isEmpty() || (IsPlainWidth(style) && !IsPlainWidth(best)))
            best = style;
    }
    return best;
}

std::optional<QColor> ChooseColor(const QColor &initial, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<ChosenFont> ChooseFontAndColor(const QFont &initial, const QColor &initialColor, QWidget *parent)
{
    // Qt's font dialog has no colour; the window colour is picked on a swatch under it.
    QDialog dialog(parent);
    // Opened on the face the font stands for: without its style name the dialog would
    // guess one, and the first face it lists may be another (an oblique one).
    QFont shown = initial;
    const QString face = FaceOf(initial);
    if (!face.isEmpty())
        shown.setStyleName(face);
    auto *fonts = new QFontDialog(shown, &dialog);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);

    QColor color = initialColor;
    auto *colorButton = new QPushButton(&dialog);
    colorButton->setIcon(Swatch(color));
    colorButton->setIconSize(QSize(32, 16));
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        if (const std::optional<QColor> c = ChooseColor(color, &dialog)) {
            color = *c;
            colorButton->setIcon(Swatch(color));
        }
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(colorButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(bottom);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont chosen = fonts->currentFont();
    const bool unchanged = chosen.family() == shown.family() && chosen.styleName() == shown.styleName()
        && chosen.pointSize() == shown.pointSize() && chosen.underline() == shown.underline()
        && chosen.strikeOut() == shown.strikeOut();
    if (unchanged)
        return ChosenFont{initial, color};
    // The weight and slant name the face from here on, as the stored font text does.
    chosen.setStyleName(QString());
    return ChosenFont{chosen, color};
}

QString ChooseFile(const QString &preset, QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), preset);
}

} // namespace vostrel
