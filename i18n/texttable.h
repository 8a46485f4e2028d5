#pragma once

// The numbered interface texts in four languages (UTF-8). Text n of the active
// language is Text(TextBase, n); numbers run from 1 to kTextCount.

#include <string>

namespace vostrel {

// The language numbers read from the configuration; text n of a language is the
// entry TextBase + n.
inline constexpr int kTextBaseSimplifiedChinese = 10000;
inline constexpr int kTextBaseEnglish = 20000;
inline constexpr int kTextBaseTraditionalChinese = 30000;
inline constexpr int kTextBaseJapanese = 40000;

inline constexpr int kTextCount = 165;

// The texts by what they show; each name's value is its number in the table, so
// Text(base, TextId::Today) and Text(base, 46) read the same entry. Numbers 49 and
// 50 hold no text in any language and have no name.
enum class TextId : int {
    // clang-format off
    SundayHeader = 1,       // weekday headers, long form, Sunday to Saturday
    MondayHeader = 2,
    TuesdayHeader = 3,
    WednesdayHeader = 4,
    ThursdayHeader = 5,
    FridayHeader = 6,
    SaturdayHeader = 7,
    ApplicationTitle = 8,
    SetDate = 9,            // main window and month picker caption; menu item N8
    AddPlan = 10,           // menu item N2; plan editor caption
    EditPlan = 11,          // menu item N6
    ShowScrollBars = 12,    // menu item N7
    FullScreen = 13,        // menu item N13
    Translucent = 14,       // menu item N3
    ColourKey = 15,         // menu item N4
    MoveWindow = 16,        // menu item N16
    SendToBack = 17,        // menu item N12
    AutoStart = 18,         // menu item N9
    Exit = 19,              // menu item N1
    Month = 20,             // month picker label
    Date = 21,              // date labels; task list caption and first column
    Content = 22,           // content labels; task list second column
    Status = 23,            // status labels; task list third column
    Ok = 24,
    MonthSuffix = 25,       // "3月7日": after the month in a day caption
    DaySuffix = 26,         // after the day in a day caption
    PublisherPage = 27,     // web address; Text() puts the scheme and host in front
    StatusToDo = 28,
    StatusInProgress = 29,
    StatusDone = 30,
    WebChat = 31,           // caption of lQQ
    StoreError = 32,        // a plan could not be stored or deleted
    WindowSettings = 33,    // menu item N11
    SameColourWarning = 34, // settings window caption; refusal of the window colour
    ToDoColour = 35,        // the six colour rows of the settings window, in order
    InProgressColour = 36,
    DoneColour = 37,
    WeekendColour = 38,
    OtherColour = 39,
    WindowFontColour = 40,
    Close = 41,
    BackgroundPicture = 42,
    Translucency = 43,      // the alpha value's label
    HideLunarDates = 44,    // menu item N14
    Delete = 45,
    Today = 46,             // today's mark in its day caption
    Width = 47,
    Height = 48,
    SundayShortHeader = 51, // weekday headers of a narrow window, Sunday to Saturday
    MondayShortHeader = 52,
    TuesdayShortHeader = 53,
    WednesdayShortHeader = 54,
    ThursdayShortHeader = 55,
    FridayShortHeader = 56,
    SaturdayShortHeader = 57,
    ShowReminders = 58,     // menu item N15
    Priority = 59,
    PriorityLow = 60,       // the priority words in code order 0..3
    PriorityNormal = 61,    // also the query dialog's caption
    PriorityMedium = 62,
    PriorityHigh = 63,
    SearchHint = 64,        // shown nowhere
    Query = 65,             // menu item N17
    Spreadsheet = 66,       // the task list's export button; the sheet's title
    // Moving plans in and out through iCalendar files.
    ImportCalendar = 67,    // menu item N18; the import's file dialog
    ExportCalendar = 68,    // menu item N19; the export's file dialog
    CalendarFileButton = 69, // the task list's iCalendar export button
    ImportPlans = 70,       // caption of the import summary and of its days dialog
    NewCount = 71,          // the summary's figures, "%1" the number
    UpdatedCount = 72,
    SkippedCount = 73,
    Reason = 74,            // the summary's third column
    Import = 75,
    Cancel = 76,
    RepeatDays = 77,        // the days dialog's question
    SkipNoDate = 78,        // why an item is skipped; "%1" a detail where there is one
    SkipOutOfRange = 79,
    SkipUnknownZone = 80,
    SkipCancelled = 81,
    SkipUnchanged = 82,
    SkipTooManyRepeats = 83,
    SkipNotInRange = 84,
    SkipNotAPlan = 85,
    SkipDuplicate = 86,
    SkipBadRule = 87,
    FileUnreadable = 88,    // what is wrong with a file; "%1" its name
    FileNotCalendar = 89,
    FileCutOff = 90,
    FileTooLarge = 91,      // "%2" the limit in megabytes
    FileUnwritable = 92,
    PlansExported = 93,     // "%1" how many
    SaveSpreadsheet = 94,   // the save dialog when nothing opens the workbook
    CalendarFiles = 95,     // the file dialogs' filter
    FileBinary = 96,
    CalendarChanged = 97,   // the stored plans changed while the summary was open
    FileDamaged = 98,
    PictureFitted = 99,     // background picture modes in the colour dialog
    PictureStretched = 100,
    PictureTiled = 101,
    ReminderSettings = 102,  // menu item above N1; the reminders dialog's caption
    ReminderLeadTime = 103,
    ReminderSnoozeLength = 104,
    ReminderNoticeStyle = 105,
    NoticeStyleDesktop = 106,
    NoticeStyleOwn = 107,
    Snooze = 108,            // snooze button and action of a reminder
    OpenPlan = 109,          // action of a reminder: the plan's editor; of the summary: its task list
    MissedReminders = 110,   // summary of missed reminders; %1 is their number
    Repeat = 111,
    RepeatNone = 112,
    RepeatDaily = 113,
    RepeatWeekly = 114,
    RepeatMonthly = 115,
    RepeatYearlySolar = 116,
    RepeatYearlyLunar = 117,
    RepeatMonthlyLunar = 118,
    RepeatWeekdays = 119,
    RepeatEndNever = 120,
    RepeatEndDate = 121,
    RepeatEndCount = 122,
    RepeatNext = 123,
    RepeatNoNext = 124,
    ScopeQuestionChange = 125,
    ScopeQuestionDelete = 126,
    ScopeThisOne = 127,
    ScopeAll = 128,
    RepeatNeedsTable = 129,
    // Keyboard and screen readers.
    DeletePlanQuestion = 130, // the Delete key's confirmation; %1 the plan's text
    DiscardTypingQuestion = 131, // Escape in an editor with typed text
    LunarDateSpoken = 132,   // %1 the lunar month, %2 the lunar day
    LeapMonthSpoken = 133,   // %1 the month number of a leap month
    PlanCountSpoken = 134,   // %1 the number of plans of a day (not 1)
    OnePlanSpoken = 135,
    PreviousMonth = 136,     // the names of "<", "!" and ">"
    TodaysMonth = 137,
    NextMonth = 138,
    ShownMonth = 139,        // the name of lDate
    CellKeysHelp = 140,      // the description of a day cell
    SelectedTextLabel = 141, // the name of Label2
    Time = 142,              // the name of the editor's time picker
    // Names and descriptions in the settings, reminders and import dialogs.
    ColourChooserHelp = 143,  // the colour rows' buttons
    FontChooserHelp = 144,
    ColourSample = 145,       // the coloured texts beside them
    PictureFileHelp = 146,
    PictureChooserHelp = 147,
    PicturePlacement = 148,
    TranslucencyHelp = 149,
    WindowWidthHelp = 150,
    WindowHeightHelp = 151,
    CloseSettingsHelp = 152,
    BannerHelp = 153,
    LeadTimeHelp = 154,       // the reminders dialog
    SnoozeHelp = 155,
    NoticeStyleHelp = 156,
    SaveRemindersHelp = 157,
    CloseWithoutSaving = 158,
    RangeFirstDay = 159,      // the import's days dialog
    RangeLastDay = 160,
    ImportRangeOkHelp = 161,
    StopImportHelp = 162,
    // Official days off (the user's holidays.txt).
    OfficialDaysUnknown = 163, // %1 a year, %2 the file to add its days to
    ScheduleLinesSkipped = 164, // %1 the file, %2 the numbers of the lines skipped
    MissedMore = 165,         // the end of the missed reminders' summary: %1 how many more, %2 the last one's time
    // clang-format on
};

// The name `offset` places after `first`, for texts that run in order (weekday
// headers, colour rows, task list columns).
constexpr TextId TextIdAfter(TextId first, int offset) { return TextId(int(first) + offset); }

bool IsKnownTextBase(int textBase);

// Text n of the language textBase. A number the language lacks, a number outside
// 1..kTextCount or an unknown textBase gives the empty text: a missing text is never
// an error, the control just shows nothing.
std::string Text(int textBase, int n);
inline std::string Text(int textBase, TextId id) { return Text(textBase, int(id)); }

} // namespace vostrel
