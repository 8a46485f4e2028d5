#include "forms/tfcolorchoosers.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vostrel {

namespace {

QIcon Swatch(const QColor &color)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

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
    auto *fonts = new QFontDialog(initial, &dialog);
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
    return ChosenFont{fonts->currentFont(), color};
}

QString ChooseFile(const QString &preset, QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), preset);
}

} // namespace vostrel
