#include "texttable.h"
#include "webhosts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vostrel;

namespace {

const int kBases[] = {kTextBaseSimplifiedChinese, kTextBaseEnglish, kTextBaseTraditionalChinese,
                      kTextBaseJapanese};

} // namespace

TEST(TextTable, AbsentNumbersAreEmptyAndAllOthersPresent)
{
    // The numbers each language lacks; every other number up to kTextCount has a text.
    const std::set<int> absent[] = {
        {49, 50},
        {26, 31, 44, 49, 50},
        {31, 49, 50},
        {31, 44, 49, 50},
    };
    for (int lang = 0; lang < 4; ++lang) {
        for (int n = 1; n <= kTextCount; ++n) {
            const bool expectEmpty = absent[lang].count(n) > 0;
            EXPECT_EQ(expectEmpty, Text(kBases[lang], n).empty())
                << "language " << kBases[lang] << " text " << n;
        }
    }
}

TEST(TextTable, ExactTexts)
{
    struct Row {
        int base;
        int n;
        const char *text;
    };
    const Row rows[] = {
        {kTextBaseSimplifiedChinese, 1, "星期日"},
        {kTextBaseSimplifiedChinese, 44, "不显示农历"},
        {kTextBaseSimplifiedChinese, 31, "QQ留言"},
        {kTextBaseEnglish, 13, "Full Screen "},
        {kTextBaseEnglish, 63, "high "},
        {kTextBaseEnglish, 34, "if  set the clolor same as clolor of window ,and  can't see "},
        {kTextBaseEnglish, 51, "SU."},
        {kTextBaseTraditionalChinese, 11, "查看事情明細"},
        {kTextBaseTraditionalChinese, 44, "不顯示農曆"},
        {kTextBaseTraditionalChinese, 34, "請不要跟主視窗同一種顏色或者相近的顏色,或者將看不到!"},
        {kTextBaseJapanese, 26, "日"},
        {kTextBaseJapanese, 28, "取扱いを待つ "},
        {kTextBaseJapanese, 63, "緊急 "},
        {kTextBaseJapanese, 64, "Clicks the search"},
        {kTextBaseJapanese, 57, "土曜日"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.text, Text(row.base, row.n)) << row.base << " + " << row.n;
}

TEST(TextTable, TitleIsTheSameInEveryLanguage)
{
    for (int base : kBases)
        EXPECT_EQ("Vostrel", Text(base, 8));
}

TEST(TextTable, PublisherLinkDiffersOnlyInLanguageCode)
{
    const std::string prefix =
        std::string("http://") + kPublisherHost + "/include/soft.asp?ProductID=19&name=vostrel&l=";
    EXPECT_EQ(prefix + "cn", Text(kTextBaseSimplifiedChinese, kPublisherLinkText));
    EXPECT_EQ(prefix + "en", Text(kTextBaseEnglish, kPublisherLinkText));
    EXPECT_EQ(prefix + "tw", Text(kTextBaseTraditionalChinese, kPublisherLinkText));
    EXPECT_EQ(prefix + "jp", Text(kTextBaseJapanese, kPublisherLinkText));
}

TEST(TextTable, UnknownBaseOrNumberGivesEmptyText)
{
    for (int base : {0, 1, 9999, 10001, 15000, 50000, -10000}) {
        EXPECT_FALSE(IsKnownTextBase(base)) << base;
        for (int n = 0; n <= kTextCount + 1; ++n)
            EXPECT_EQ("", Text(base, n)) << base << " + " << n;
    }
    for (int base : kBases) {
        EXPECT_TRUE(IsKnownTextBase(base));
        for (int n : {-1, 0, kTextCount + 1, 10001})
            EXPECT_EQ("", Text(base, n)) << base << " + " << n;
    }
}
