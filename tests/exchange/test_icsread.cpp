// Reading iCalendar files: fixtures written after RFC 5545's examples and the
// documented output of common clients, and files that are damaged in every way a
// file can be. The expected local times are Berlin's (the tests run with
// TZ=Europe/Berlin): CET is UTC+1, CEST (from the last Sunday of March to the last
// Sunday of October) UTC+2.
#include "exchange/icsdocument.h"
#include "exchange/icszone.h"
#include "exchange/recurrence.h"
#include "settings/dateformats.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(VOSTREL_ICS_FIXTURES "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "fixture missing: " << name;
    return f.readAll();
}

OccurrenceRange Days(int y1, int m1, int d1, int y2, int m2, int d2)
{
    return {EncodeDate(y1, m1, d1), EncodeDate(y2, m2, d2)};
}

const OccurrenceRange kSpring2024 = Days(2024, 3, 1, 2024, 4, 30);

// "yyyy-MM-dd HH:mm:ss|title|status|priority" of each plan, in the file's order.
QStringList Plans(const IncomingItems &items)
{
    QStringList out;
    for (const IncomingPlan &p : items.plans)
        out << FromDayNumber(p.plan.BeginDate).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'|'
                + p.plan.Title.text() + u'|' + QString::number(p.plan.Status) + u'|'
                + QString::number(p.plan.priority);
    return out;
}

std::vector<SkipReason> Reasons(const IncomingItems &items)
{
    std::vector<SkipReason> out;
    for (const SkippedItem &s : items.skipped)
        out.push_back(s.reason);
    return out;
}

IncomingItems Read(const QByteArray &data, const OccurrenceRange &range = kSpring2024)
{
    const IcsDocument d = IcsDocument::Parse(data);
    EXPECT_EQ(d.error(), IcsError::None);
    return d.items(range);
}

// A calendar around some lines of one or more components.
QByteArray Calendar(const QByteArray &body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

QByteArray Event(const QByteArray &lines)
{
    return "BEGIN:VEVENT\r\nUID:" + QByteArray::number(qHash(lines)) + "@test\r\nDTSTAMP:20240101T000000Z\r\n" + lines
        + "END:VEVENT\r\n";
}

std::string S(const QStringList &l) { return l.join(QStringLiteral("\n")).toStdString(); }

} // namespace

TEST(IcsRead, TestsRunOnBerlinTime)
{
    // Every expected time below depends on it.
    ASSERT_EQ(LocalZoneName(), QByteArray("Europe/Berlin"));
}

struct FixtureCase {
    const char *file;
    QStringList plans;
};

TEST(IcsRead, ClientFixtures)
{
    const FixtureCase cases[] = {
        // RFC 5545 3.6.2: a task due on a day (no DTSTART: the DUE day at 00:00), and a
        // task in UTC with COMPLETED (done although its STATUS still says
        // NEEDS-ACTION) and PRIORITY 1 (urgent). 11:00Z in May is 13:00 CEST.
        {"rfc5545-todos.ics",
         {"2007-05-01 00:00:00|Submit Quebec Income Tax Return for 2006|0|-1",
          "2007-05-14 13:00:00|Submit Revised Internet-Draft|2|3"}},
        // Thunderbird: IN-PROCESS with 40 % and PRIORITY 3 (fairly urgent); COMPLETED
        // with 100 % and PRIORITY 9 (not urgent), due only; 50 % without a status is
        // in progress, PRIORITY 5 normal.
        {"thunderbird-tasks.ics",
         {"2024-03-05 09:00:00|Write the quarterly report|1|2", "2024-07-08 10:00:00|Renew the passport|2|0",
          "2024-03-11 08:00:00|Half done without a status|1|1"}},
        // Google: 10:00 in Shanghai (UTC+8) is 02:00Z, 03:00 CET; 01:30Z is 02:30 CET.
        {"google-shanghai.ics",
         {QStringLiteral("2024-03-05 03:00:00|季度评审会|0|-1"),
          "2024-03-06 02:30:00|Call with the Berlin office|0|-1"}},
        // Outlook: "W. Europe Standard Time" through its own VTIMEZONE (14:30 CEST stays
        // 14:30 here); an all-day event at 00:00 of its day.
        {"outlook-berlin.ics",
         {"2024-07-05 14:30:00|Zahnarzt|0|1", "2024-03-08 00:00:00|Internationaler Frauentag|0|-1"}},
        {"apple-berlin.ics", {"2024-04-02 18:00:00|Konzert|0|-1", "2024-12-25 00:00:00|Weihnachten|0|-1"}},
        // Weekly on Mondays from 4 March until 15 April 09:30 CEST (07:30Z), without 18
        // March (EXDATE) and with 8 April moved to 11:00 (RECURRENCE-ID); the clock
        // change on 31 March keeps 09:30 local.
        {"weekly-exdate.ics",
         {"2024-03-04 09:30:00|Standup|0|-1", "2024-03-11 09:30:00|Standup|0|-1", "2024-03-25 09:30:00|Standup|0|-1",
          "2024-04-01 09:30:00|Standup|0|-1", "2024-04-15 09:30:00|Standup|0|-1",
          "2024-04-08 11:00:00|Standup (moved)|0|-1"}},
        // Folded lines (one fold inside a character, tab and blank continuations) give
        // back the UTF-8 text, cut to 255 bytes: 85 characters of 3 bytes.
        {"folded-utf8.ics",
         {QStringLiteral("2024-02-01 00:00:00|")
              + QStringLiteral("春节前完成年度总结并提交给部门经理审阅，同时准备明年的工作计划和预算。").repeated(3).left(85)
              + QStringLiteral("|0|-1")}},
    };
    for (const FixtureCase &c : cases) {
        const IncomingItems items = Read(Fixture(c.file));
        EXPECT_EQ(S(Plans(items)), S(c.plans)) << c.file;
        EXPECT_TRUE(items.skipped.empty()) << c.file;
    }
}

TEST(IcsRead, TitlesAreCutAtACharacterBoundary)
{
    const IncomingItems items = Read(Fixture("folded-utf8.ics"));
    ASSERT_EQ(items.plans.size(), 1u);
    EXPECT_EQ(items.plans[0].plan.Title.text().toUtf8().size(), 255);
    // 254 bytes of text followed by a 3-byte character: cut before it, not inside.
    const QByteArray body = QByteArray(254, 'a') + "\xE6\x98\xA5";
    const IncomingItems cut = Read(Calendar(Event("DTSTART:20240301T100000Z\r\nSUMMARY:" + body + "\r\n")));
    ASSERT_EQ(cut.plans.size(), 1u);
    EXPECT_EQ(cut.plans[0].plan.Title.text(), QString(254, u'a'));
}

TEST(IcsRead, DerivedColumnsFollowTheLocalBegin)
{
    // 23:30Z on 31 March is 01:30 CEST on 1 April: the plan lies in April, whose first
    // day is a Monday (weekday 2), so its cell is 2.
    const IncomingItems items = Read(Calendar(Event("DTSTART:20240331T233000Z\r\nSUMMARY:x\r\n")));
    ASSERT_EQ(items.plans.size(), 1u);
    const PlanRecord &p = items.plans[0].plan;
    EXPECT_EQ(p.TheYear, 2024);
    EXPECT_EQ(p.TheMonth, 4);
    EXPECT_EQ(p.TheDay, 1);
    EXPECT_EQ(p.TheCell, 2);
    EXPECT_EQ(p.ID, -1);
}

TEST(IcsRead, AnyLineEndingReadsTheSame)
{
    const QByteArray crlf = Fixture("thunderbird-tasks.ics");
    ASSERT_TRUE(crlf.contains("\r\n"));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    const QByteArray bom = "\xEF\xBB\xBF" + crlf;
    const QStringList expected = Plans(Read(crlf));
    ASSERT_EQ(expected.size(), 3);
    for (const QByteArray &variant : {lf, cr, bom})
        EXPECT_EQ(S(Plans(Read(variant))), S(expected));
}

TEST(IcsRead, ItemsLeftOutSayWhy)
{
    struct Row {
        const char *what;
        QByteArray lines;
        SkipReason reason;
        QString detail;
    };
    const Row rows[] = {
        {"no DTSTART", "SUMMARY:x\r\n", SkipReason::NoDate, {}},
        {"a DTSTART libical cannot read", "DTSTART:garbage\r\nSUMMARY:x\r\n", SkipReason::NoDate, {}},
        {"a zone neither defined nor known", "DTSTART;TZID=Mars/Olympus_Mons:20240305T100000\r\nSUMMARY:x\r\n",
         SkipReason::UnknownZone, QStringLiteral("Mars/Olympus_Mons")},
        {"before 1900", "DTSTART;VALUE=DATE:18991231\r\nSUMMARY:x\r\n", SkipReason::OutOfRange, {}},
        {"after 2100", "DTSTART:21010101T000000\r\nSUMMARY:x\r\n", SkipReason::OutOfRange, {}},
        {"cancelled", "DTSTART:20240305T100000Z\r\nSTATUS:CANCELLED\r\nSUMMARY:x\r\n", SkipReason::Cancelled, {}},
        {"an unreadable rule", "DTSTART:20240305T100000Z\r\nRRULE:FREQ=SOMETIMES\r\nSUMMARY:x\r\n",
         SkipReason::BadRule, {}},
        {"every minute", "DTSTART:20240305T100000Z\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:x\r\n",
         SkipReason::TooManyRepeats, QString::number(kMaxOccurrences)},
        {"a rule ending before the days", "DTSTART:20200106T100000Z\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:x\r\n",
         SkipReason::NotInRange, {}},
    };
    for (const Row &r : rows) {
        const IncomingItems items = Read(Calendar(Event(r.lines)));
        EXPECT_TRUE(items.plans.empty()) << r.what;
        ASSERT_EQ(items.skipped.size(), 1u) << r.what;
        EXPECT_EQ(items.skipped[0].reason, r.reason) << r.what;
        EXPECT_EQ(items.skipped[0].detail, r.detail) << r.what;
        EXPECT_EQ(items.skipped[0].title, QStringLiteral("x")) << r.what;
    }

    // Journal entries are not plans; the same item twice is taken once.
    const QByteArray twice = "BEGIN:VTODO\r\nUID:same@test\r\nDTSTART:20240305T100000Z\r\nSUMMARY:a\r\nEND:VTODO\r\n";
    const IncomingItems mixed = Read(Calendar(
        "BEGIN:VJOURNAL\r\nUID:j@test\r\nDTSTART;VALUE=DATE:20240305\r\nSUMMARY:diary\r\nEND:VJOURNAL\r\n" + twice + twice));
    EXPECT_EQ(S(Plans(mixed)), "2024-03-05 11:00:00|a|0|-1");
    EXPECT_EQ(Reasons(mixed), (std::vector<SkipReason>{SkipReason::NotAPlan, SkipReason::DuplicateInFile}));
}

TEST(IcsRead, EdgesOfTheYearsAndZonesWithoutDefinition)
{
    const IncomingItems items = Read(Calendar(
        Event("DTSTART:19000101T000000\r\nSUMMARY:first\r\n") + Event("DTSTART:21001231T235959\r\nSUMMARY:last\r\n")
        // A known zone by name without its VTIMEZONE: 10:00 in Tokyo (UTC+9) is 02:00 CET.
        + Event("DTSTART;TZID=Asia/Tokyo:20240305T100000\r\nSUMMARY:tokyo\r\n")
        // Unknown properties of every kind change nothing.
        + Event("DTSTART:20240305T100000\r\nFOO:bar\r\nX-FOO;X-P=1:baz\r\nSUMMARY:odd\r\nIANA-TOKEN:1\r\n")));
    EXPECT_EQ(S(Plans(items)), S({"1900-01-01 00:00:00|first|0|-1", "2100-12-31 23:59:59|last|0|-1",
                                  "2024-03-05 02:00:00|tokyo|0|-1", "2024-03-05 10:00:00|odd|0|-1"}));
    EXPECT_TRUE(items.skipped.empty());
}

TEST(IcsRead, PriorityAndStatusFollowRfc5545)
{
    // RFC 5545 3.8.1.9: 1-4 high, 5 medium, 6-9 low, 0 undefined.
    const int expected[] = {-1, 3, 3, 2, 2, 1, 0, 0, 0, 0};
    for (int v = 0; v <= 9; ++v) {
        const IncomingItems items = Read(
            Calendar(Event("DTSTART:20240305T100000Z\r\nPRIORITY:" + QByteArray::number(v) + "\r\nSUMMARY:p\r\n")));
        ASSERT_EQ(items.plans.size(), 1u) << v;
        EXPECT_EQ(items.plans[0].plan.priority, expected[v]) << v;
    }
    struct Row {
        QByteArray lines;
        int status;
    };
    const Row rows[] = {
        {"STATUS:NEEDS-ACTION\r\n", 0}, {"STATUS:IN-PROCESS\r\n", 1},    {"STATUS:COMPLETED\r\n", 2},
        {"PERCENT-COMPLETE:100\r\n", 2}, {"PERCENT-COMPLETE:1\r\n", 1}, {"COMPLETED:20240306T000000Z\r\n", 2},
        {"STATUS:CONFIRMED\r\n", 0},     {"", 0},
    };
    for (const Row &r : rows) {
        const QByteArray todo = "BEGIN:VTODO\r\nUID:t@test\r\nDTSTART:20240305T100000Z\r\n" + r.lines
            + "SUMMARY:s\r\nEND:VTODO\r\n";
        const IncomingItems items = Read(Calendar(todo));
        ASSERT_EQ(items.plans.size(), 1u) << r.lines.constData();
        EXPECT_EQ(items.plans[0].plan.Status, r.status) << r.lines.constData();
    }
}

TEST(IcsRead, RepeatingItemsFollowTheChosenDays)
{
    const IcsDocument d = IcsDocument::Parse(Fixture("weekly-exdate.ics"));
    ASSERT_EQ(d.error(), IcsError::None);
    EXPECT_TRUE(d.hasRepeatingItems());
    EXPECT_FALSE(IcsDocument::Parse(Fixture("apple-berlin.ics")).hasRepeatingItems());

    // Only 25 March and 1 April lie in these days; the moved occurrence of 8 April
    // does not.
    const IncomingItems some = d.items(Days(2024, 3, 20, 2024, 4, 5));
    EXPECT_EQ(S(Plans(some)), S({"2024-03-25 09:30:00|Standup|0|-1", "2024-04-01 09:30:00|Standup|0|-1"}));
    EXPECT_EQ(Reasons(some), std::vector<SkipReason>{SkipReason::NotInRange});

    // A yearly birthday from 1850 has its one day in each year's range.
    const IncomingItems yearly = Read(
        Calendar(Event("DTSTART;VALUE=DATE:18500310\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:birthday\r\n")),
        Days(2024, 1, 1, 2025, 12, 31));
    EXPECT_EQ(S(Plans(yearly)), S({"2024-03-10 00:00:00|birthday|0|-1", "2025-03-10 00:00:00|birthday|0|-1"}));

    // Every other week with a count: the walk from the start keeps the rhythm. (BYHOUR
    // keeps the item from becoming one repeating plan, which the plain rule becomes.)
    const IncomingItems fortnightly = Read(
        Calendar(Event("DTSTART:20240101T090000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=20;BYHOUR=9\r\nSUMMARY:f\r\n")),
        Days(2024, 3, 1, 2024, 3, 31));
    EXPECT_EQ(S(Plans(fortnightly)), S({"2024-03-11 09:00:00|f|0|-1", "2024-03-25 09:00:00|f|0|-1"}));
    // The same without a count starts near the days and keeps it too.
    const IncomingItems open = Read(
        Calendar(Event("DTSTART:20240101T090000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYHOUR=9\r\nSUMMARY:f\r\n")),
        Days(2024, 3, 1, 2024, 3, 31));
    EXPECT_EQ(S(Plans(open)), S(Plans(fortnightly)));
    // Without BYHOUR the calendar has the rule: one plan on its start, repeating.
    const IncomingItems asRule = Read(
        Calendar(Event("DTSTART:20240101T090000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=20\r\nSUMMARY:f\r\n")),
        Days(2024, 3, 1, 2024, 3, 31));
    EXPECT_EQ(S(Plans(asRule)), S({"2024-01-01 09:00:00|f|0|-1"}));
    ASSERT_EQ(asRule.plans.size(), 1u);
    ASSERT_TRUE(asRule.plans[0].repeat.has_value());
    EXPECT_EQ(asRule.plans[0].repeat->rule, (RepeatRule{RepeatKind::Weekly, 2, 0, 0, 20}));

    // Extra dates (RDATE) join the rule's; an all-day EXDATE removes a whole day.
    const IncomingItems extra = Read(Calendar(Event("DTSTART;VALUE=DATE:20240301\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                                                    "RDATE;VALUE=DATE:20240310\r\nEXDATE;VALUE=DATE:20240302\r\n"
                                                    "SUMMARY:d\r\n")));
    EXPECT_EQ(S(Plans(extra)),
              S({"2024-03-01 00:00:00|d|0|-1", "2024-03-03 00:00:00|d|0|-1", "2024-03-10 00:00:00|d|0|-1"}));
}

TEST(IcsRead, DefaultDaysAreTheNextTwelveMonths)
{
    const OccurrenceRange r = DefaultOccurrenceRange(EncodeDateTime({2024, 3, 5}, {15, 0, 0}));
    EXPECT_EQ(r.firstDay, EncodeDate(2024, 3, 5));
    EXPECT_EQ(r.lastDay, EncodeDate(2025, 3, 4));
    const OccurrenceRange leap = DefaultOccurrenceRange(EncodeDate(2024, 2, 29));
    EXPECT_EQ(leap.lastDay, EncodeDate(2025, 2, 27));
}

TEST(IcsRead, DamagedFilesAreRefusedWhole)
{
    const QByteArray good = Fixture("thunderbird-tasks.ics");
    QByteArray stray = good + "trailing words\r\n";
    QByteArray mismatched = good;
    mismatched.replace("END:VTODO", "END:VEVENT");
    // Nested this deep, libical's recursive release overflows the stack (21 MB).
    const QByteArray deep = "BEGIN:VCALENDAR\r\n" + QByteArray("BEGIN:X\r\n").repeated(1500000)
        + QByteArray("END:X\r\n").repeated(1500000) + "END:VCALENDAR\r\n";
    QByteArray nul = good;
    nul[40] = '\0';
    struct Row {
        const char *what;
        QByteArray data;
        IcsError error;
    };
    const Row rows[] = {
        {"empty", QByteArray(), IcsError::NotCalendar},
        {"blank lines", "\r\n\r\n", IcsError::NotCalendar},
        {"plain text", "Dear diary,\nnothing happened.\n", IcsError::NotCalendar},
        {"a vCard", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n", IcsError::NotCalendar},
        {"a NUL byte", nul, IcsError::Binary},
        {"binary without NUL", QByteArray("\x89PNG\r\n\x1a\n\xff\xfe\xfd", 11), IcsError::NotCalendar},
        {"cut in the middle", good.left(good.size() / 2), IcsError::CutOff},
        {"cut in the last line", good.left(good.size() - 5), IcsError::CutOff},
        {"END lines that do not match", mismatched, IcsError::Damaged},
        {"words after the calendar", stray, IcsError::Damaged},
        {"components nested 1,500,000 deep", deep, IcsError::Damaged},
        {"too large", QByteArray(int(kMaxIcsBytes) + 1, 'x'), IcsError::TooLarge},
    };
    for (const Row &r : rows) {
        const IcsDocument d = IcsDocument::Parse(r.data);
        EXPECT_EQ(d.error(), r.error) << r.what;
        EXPECT_TRUE(d.items(kSpring2024).plans.empty()) << r.what;
    }
}

TEST(IcsRead, NoPrefixOfAFileIsTakenForTheWhole)
{
    // A file cut anywhere before its last END line is refused: nothing of it is
    // imported, so nothing is half-imported.
    const QByteArray good = Fixture("weekly-exdate.ics");
    const int end = good.lastIndexOf("END:VCALENDAR") + int(strlen("END:VCALENDAR"));
    for (int n = 0; n < end; ++n) {
        const IcsDocument d = IcsDocument::Parse(good.left(n));
        ASSERT_NE(d.error(), IcsError::None) << "cut after " << n << " bytes";
    }
    EXPECT_EQ(IcsDocument::Parse(good.left(end)).error(), IcsError::None);
}

TEST(IcsRead, TenMegabytesOfItems)
{
    QByteArray body;
    int n = 0;
    while (body.size() < 10 * 1024 * 1024) {
        body += "BEGIN:VTODO\r\nUID:bulk-" + QByteArray::number(n) + "@test\r\nDTSTAMP:20240101T000000Z\r\n"
                "DTSTART;TZID=Europe/Berlin:2024" + QByteArray::number(100 + n % 12 + 1).right(2) + "15T0930"
                + QByteArray::number(10 + n % 50) + "\r\nSUMMARY:Bulk item number " + QByteArray::number(n)
                + " with a text of some length\r\nPRIORITY:5\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n";
        ++n;
    }
    const IcsDocument d = IcsDocument::Parse(Calendar(body));
    ASSERT_EQ(d.error(), IcsError::None);
    const IncomingItems items = d.items(kSpring2024);
    EXPECT_EQ(int(items.plans.size()), n);
    EXPECT_TRUE(items.skipped.empty());
}
