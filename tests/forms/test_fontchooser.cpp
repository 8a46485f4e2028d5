// The window font's dialog, the real one (offscreen): it opens on exactly the current
// face and size, and OK without a change gives back the same font, stored as the
// same text.
#include "settings/fonttext.h"
#include "forms/tfcolorchoosers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vostrel;

namespace {

// Runs act on the font dialog inside the modal window once it is open.
void WhenFontDialogOpen(std::function<void(QDialog &, QFontDialog &)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QDialog *dialog = nullptr;
        QFontDialog *fonts = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d && d->isVisible() && (fonts = d->findChild<QFontDialog *>())) {
                dialog = d;
                break;
            }
        }
        if (!fonts)
            return;
        timer->stop();
        timer->deleteLater();
        act(*dialog, *fonts);
    });
    timer->start();
}

void ClickOk(QDialog &dialog)
{
    // The window's own buttons, not those the embedded font dialog keeps hidden.
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok)) {
            ok->click();
            return;
        }
    }
    ADD_FAILURE() << "no OK button";
    dialog.reject();
}

} // namespace

TEST(FontChooser, OpensOnTheCurrentFaceAndOkKeepsTheFont)
{
    // Faces as fontconfig names them for the fonts the project installs (DejaVu with
    // Qt, Noto CJK from fonts-noto-cjk): DejaVu Sans's regular face is "Book", its
    // slanted ones "Oblique"; DejaVu Serif's are "Italic"; Noto's regular "Regular".
    struct Row {
        const char *family;
        int points;
        bool bold;
        bool italic;
        const char *face;
    };
    const Row rows[] = {
        {"DejaVu Sans", 9, false, false, "Book"},
        {"DejaVu Sans", 9, true, false, "Bold"},
        {"DejaVu Sans", 10, false, true, "Oblique"},
        {"DejaVu Sans", 12, true, true, "Bold Oblique"},
        {"DejaVu Serif", 11, false, true, "Italic"},
        {"Noto Sans CJK SC", 12, false, false, "Regular"},
        {"Noto Sans CJK SC", 9, true, false, "Bold"},
    };
    for (const Row &r : rows) {
        const std::string what = std::string(r.family) + " " + r.face;
        if (!QFontDatabase::families().contains(QString::fromLatin1(r.family))) {
            ADD_FAILURE() << r.family << " is not installed";
            continue;
        }
        QFont initial(QString::fromLatin1(r.family));
        initial.setPointSize(r.points);
        initial.setBold(r.bold);
        initial.setItalic(r.italic);
        EXPECT_EQ(FaceOf(initial).toStdString(), r.face) << what;

        QFont opened;
        WhenFontDialogOpen([&](QDialog &dialog, QFontDialog &fonts) {
            opened = fonts.currentFont();
            ClickOk(dialog);
        });
        const std::optional<ChosenFont> chosen = ChooseFontAndColor(initial, Qt::blue, nullptr);
        // The dialog shows the family, the face and the size of the current font.
        EXPECT_EQ(opened.family().toStdString(), r.family) << what;
        EXPECT_EQ(opened.styleName().toStdString(), r.face) << what;
        EXPECT_EQ(opened.pointSize(), r.points) << what;
        ASSERT_TRUE(chosen.has_value()) << what;
        EXPECT_EQ(chosen->font.family(), initial.family()) << what;
        EXPECT_EQ(chosen->font.pointSize(), r.points) << what;
        EXPECT_EQ(chosen->font.bold(), r.bold) << what;
        EXPECT_EQ(chosen->font.italic(), r.italic) << what;
        EXPECT_EQ(FontToText(chosen->font, false).toStdString(), FontToText(initial, false).toStdString()) << what;
        EXPECT_EQ(chosen->color, QColor(Qt::blue)) << what;
    }
}

TEST(FontChooser, AnotherFaceIsTakenByItsWeightAndSlant)
{
    QFont initial(QStringLiteral("DejaVu Sans"));
    initial.setPointSize(9);
    WhenFontDialogOpen([](QDialog &dialog, QFontDialog &fonts) {
        QFont bold = fonts.currentFont();
        bold.setStyleName(QStringLiteral("Bold Oblique"));
        fonts.setCurrentFont(bold);
        ClickOk(dialog);
    });
    const std::optional<ChosenFont> chosen = ChooseFontAndColor(initial, Qt::blue, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->font.bold());
    EXPECT_TRUE(chosen->font.italic());
    // No style name is carried on: the weight and slant say the face, as the stored
    // text does, and labels that take only the face name are not made oblique by it.
    EXPECT_TRUE(chosen->font.styleName().isEmpty());
    EXPECT_EQ(FontToText(chosen->font, false).toStdString(), "\"DejaVu Sans\", 9, [~`]");
}
