// Qt's own dialogs and buttons speak the interface language, whatever the system's.
#include "forms/qttranslations.h"

#include "i18n/texttable.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vostrel;

TEST(QtTranslations, StandardButtonsAndDialogsInTheInterfaceLanguage)
{
    // Expected: the texts of Debian's qt6-translations-l10n catalogues for Qt 6.4.
    struct Row {
        int textBase;
        const char *cancel;
        const char *colourTitle;
    };
    const Row rows[] = {
        {kTextBaseSimplifiedChinese, "取消", "选择颜色"},
        {kTextBaseTraditionalChinese, "取消", "選擇顏色"},
        {kTextBaseJapanese, "キャンセル", "色を選択"},
        {kTextBaseEnglish, "Cancel", "Select Color"},
        // Back to Chinese after English: the language of the last call wins.
        {kTextBaseSimplifiedChinese, "取消", "选择颜色"},
    };
    for (const Row &r : rows) {
        ASSERT_TRUE(LoadQtTranslations(r.textBase)) << r.textBase;
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), r.cancel) << r.textBase;
        QColorDialog colours;
        EXPECT_EQ(colours.windowTitle().toStdString(), r.colourTitle) << r.textBase;
    }
    LoadQtTranslations(kTextBaseEnglish);
}

TEST(QtTranslations, LanguageNames)
{
    EXPECT_EQ(QtLanguageOf(kTextBaseSimplifiedChinese).toStdString(), "zh_CN");
    EXPECT_EQ(QtLanguageOf(kTextBaseTraditionalChinese).toStdString(), "zh_TW");
    EXPECT_EQ(QtLanguageOf(kTextBaseJapanese).toStdString(), "ja");
    EXPECT_TRUE(QtLanguageOf(kTextBaseEnglish).isEmpty());
    EXPECT_TRUE(QtLanguageOf(12345).isEmpty());
}
