#include "i18n/texttable.h"
#include "i18n/webhosts.h"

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

TEST(TextTable, EveryNameReadsTheTextItNames)
{
    // The English column of the table (Simplified Chinese where English has none), so
    // a name that points one number off reads a visibly different text.
    struct Row {
        TextId id;
        int base;
        const char *text;
    };
    // clang-format off
    const Row rows[] = {
        {TextId::SundayHeader, kTextBaseEnglish, "Sunday"},
        {TextId::MondayHeader, kTextBaseEnglish, "Monday"},
        {TextId::TuesdayHeader, kTextBaseEnglish, "Tuesday"},
        {TextId::WednesdayHeader, kTextBaseEnglish, "Wednesday"},
        {TextId::ThursdayHeader, kTextBaseEnglish, "Thursday"},
        {TextId::FridayHeader, kTextBaseEnglish, "Friday"},
        {TextId::SaturdayHeader, kTextBaseEnglish, "Saturday"},
        {TextId::ApplicationTitle, kTextBaseEnglish, "Vostrel"},
        {TextId::SetDate, kTextBaseEnglish, "Set Date"},
        {TextId::AddPlan, kTextBaseEnglish, "Add Business"},
        {TextId::EditPlan, kTextBaseEnglish, "Edit"},
        {TextId::ShowScrollBars, kTextBaseEnglish, "Show Scroll"},
        {TextId::FullScreen, kTextBaseEnglish, "Full Screen "},
        {TextId::Translucent, kTextBaseEnglish, "Clarity "},
        {TextId::ColourKey, kTextBaseEnglish, "Penetrate"},
        {TextId::MoveWindow, kTextBaseEnglish, "moving window "},
        {TextId::SendToBack, kTextBaseEnglish, "SendToBack"},
        {TextId::AutoStart, kTextBaseEnglish, "Auto Run"},
        {TextId::Exit, kTextBaseEnglish, "Exit"},
        {TextId::Month, kTextBaseEnglish, "Month"},
        {TextId::Date, kTextBaseEnglish, "Date "},
        {TextId::Content, kTextBaseEnglish, "Content"},
        {TextId::Status, kTextBaseEnglish, "Status"},
        {TextId::Ok, kTextBaseEnglish, "OK"},
        {TextId::MonthSuffix, kTextBaseSimplifiedChinese, "月"},
        {TextId::DaySuffix, kTextBaseSimplifiedChinese, "日"},
        {TextId::StatusToDo, kTextBaseEnglish, "WillDo"},
        {TextId::StatusInProgress, kTextBaseEnglish, "Doing"},
        {TextId::StatusDone, kTextBaseEnglish, "Done"},
        {TextId::WebChat, kTextBaseSimplifiedChinese, "QQ留言"},
        {TextId::StoreError, kTextBaseEnglish, "Error "},
        {TextId::WindowSettings, kTextBaseEnglish, "Font and Color"},
        {TextId::SameColourWarning, kTextBaseEnglish, "if  set the clolor same as clolor of window ,and  can't see "},
        {TextId::ToDoColour, kTextBaseEnglish, "Colour of the things to be done"},
        {TextId::InProgressColour, kTextBaseEnglish, "Colour of the things to doing"},
        {TextId::DoneColour, kTextBaseEnglish, "Colour of the through things"},
        {TextId::WeekendColour, kTextBaseEnglish, "Colour of Week "},
        {TextId::OtherColour, kTextBaseEnglish, "Colour of the other"},
        {TextId::WindowFontColour, kTextBaseEnglish, "font and Colour of window "},
        {TextId::Close, kTextBaseEnglish, "Close"},
        {TextId::BackgroundPicture, kTextBaseEnglish, "Background picture"},
        {TextId::Translucency, kTextBaseEnglish, "AlphaBlend Value"},
        {TextId::HideLunarDates, kTextBaseSimplifiedChinese, "不显示农历"},
        {TextId::Delete, kTextBaseEnglish, "Del"},
        {TextId::Today, kTextBaseEnglish, "Today"},
        {TextId::Width, kTextBaseEnglish, "Width"},
        {TextId::Height, kTextBaseEnglish, "Height"},
        {TextId::SundayShortHeader, kTextBaseEnglish, "SU."},
        {TextId::MondayShortHeader, kTextBaseEnglish, "MO."},
        {TextId::TuesdayShortHeader, kTextBaseEnglish, "TU."},
        {TextId::WednesdayShortHeader, kTextBaseEnglish, "WE."},
        {TextId::ThursdayShortHeader, kTextBaseEnglish, "TH."},
        {TextId::FridayShortHeader, kTextBaseEnglish, "FR."},
        {TextId::SaturdayShortHeader, kTextBaseEnglish, "SA."},
        {TextId::ShowReminders, kTextBaseEnglish, "Show Hint"},
        {TextId::Priority, kTextBaseEnglish, "priority"},
        {TextId::PriorityLow, kTextBaseEnglish, "low"},
        {TextId::PriorityNormal, kTextBaseEnglish, "normal"},
        {TextId::PriorityMedium, kTextBaseEnglish, "medium"},
        {TextId::PriorityHigh, kTextBaseEnglish, "high "},
        {TextId::SearchHint, kTextBaseEnglish, "Clicks the search"},
        {TextId::Query, kTextBaseEnglish, "Query"},
        {TextId::Spreadsheet, kTextBaseEnglish, "Excel"},
    };
    // clang-format on
    for (const Row &row : rows)
        EXPECT_EQ(row.text, Text(row.base, row.id)) << "text " << int(row.id);
    // Runs of names step through the table one number at a time.
    EXPECT_EQ("Saturday", Text(kTextBaseEnglish, TextIdAfter(TextId::SundayHeader, 6)));
    EXPECT_EQ("Status", Text(kTextBaseEnglish, TextIdAfter(TextId::Date, 2)));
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
    EXPECT_EQ(prefix + "cn", Text(kTextBaseSimplifiedChinese, TextId::PublisherPage));
    EXPECT_EQ(prefix + "en", Text(kTextBaseEnglish, TextId::PublisherPage));
    EXPECT_EQ(prefix + "tw", Text(kTextBaseTraditionalChinese, TextId::PublisherPage));
    EXPECT_EQ(prefix + "jp", Text(kTextBaseJapanese, TextId::PublisherPage));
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
