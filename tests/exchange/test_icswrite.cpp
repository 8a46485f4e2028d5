// Writing plans as iCalendar: what each task carries, checked on the text libical
// reads back, and the round trip through the reader (every field of every plan).
#include "exchange/icsdocument.h"
#include "exchange/icswriter.h"
#include "exchange/icszone.h"
#include "exchange/planuid.h"
#include "settings/dateformats.h"

#include <libical/ical.h>

#include <QList>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// Twelve characters, the same length DatabaseTag yields below; every UID written in these tests
// ends in "-0123456789ab@vostrel", as UidsAreStable spells out.
const QString kTag = QStringLiteral("0123456789ab");
// A fixed UTC moment, so every task carries the same DTSTAMP:20240301T120000Z and the text can be
// compared line by line.
const QDateTime kStamp(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC);

// Builds a plan whose derived columns are filled the way the reader is expected to fill them, so a
// round trip can compare them field by field.
PlanRecord Plan(int id, DayNumber begin, const QString &title, int status, int priority)
{
    PlanRecord p;
    p.ID = id;
    p.BeginDate = begin;
    p.Title = title;
    p.Status = status;
    p.priority = priority;
    const CivilDate d = DecodeDate(begin);
    p.TheYear = d.year;
    p.TheMonth = d.month;
    p.TheDay = d.day;
    // The cell is the weekday of the month's first day plus the day minus one; for 1 April 2024, a
    // Monday (weekday 2), that gives 2 + 1 − 1 = 2.
    p.TheCell = DayOfWeek(EncodeDate(d.year, d.month, 1)) + d.day - 1;
    return p;
}

// Every status (and one code the program does not know) with every priority.
std::vector<PlanRecord> AllKinds()
{
    std::vector<PlanRecord> plans;
    int id = 1;
    // Three statuses times five priorities give fifteen plans, with ids 1 to 15, in this order.
    for (int status : {0, 1, 2})
        for (int priority : {-1, 0, 1, 2, 3}) {
            // Day 1 + id puts the plans on 2 to 16 March; for id 12 the time is (8 + 2):(60 %
            // 60):12, that is 13 March 10:00:12.
            const DayNumber begin = EncodeDateTime({2024, 3, 1 + id}, {8 + id % 10, 5 * id % 60, id % 60});
            // A quote, a comma, a semicolon and a backslash must all be escaped in an iCalendar
            // TEXT value, so the title tests escaping both ways.
            plans.push_back(Plan(id, begin, QStringLiteral("Plan %1 \"quoted\", it's; a\\b").arg(id), status, priority));
            ++id;
        }
    return plans;
}

// Deleter that frees the parsed calendar tree with icalcomponent_free when the owning pointer goes
// away.
struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The tests assert that the result is not empty before they walk it.
Component ParseWithLibical(const QByteArray &text) { return Component(icalparser_parse_string(text.constData())); }

// The tasks come in file order, which lets the tests pair the i-th task with the i-th plan.
QList<icalcomponent *> Todos(icalcomponent *calendar)
{
    QList<icalcomponent *> out;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT))
        out << c;
    return out;
}

// Gives the first property of that kind as one whole line, "NAME;PARAMS:value", with its line
// ending trimmed, or an empty string when there is none.
QString PropertyLine(icalcomponent *c, icalproperty_kind kind)
{
    icalproperty *p = icalcomponent_get_first_property(c, kind);
    return p ? QString::fromUtf8(icalproperty_as_ical_string(p)).trimmed() : QString();
}

} // namespace

TEST(IcsWrite, EachPlanIsOneTaskInLocalTime)
{
    const std::vector<PlanRecord> plans = AllKinds();
    const QByteArray text = WritePlansIcs(plans, kTag, kStamp);

    // RFC 5545 3.1: lines end in CRLF and are at most 75 octets.
    for (const QByteArray &line : text.split('\n')) {
        // Splitting at '\n' leaves an empty piece after the final CRLF; every other piece still
        // ends in '\r', which size() − 1 leaves out of the 75 octets.
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        EXPECT_LE(line.size() - 1, 75) << line.constData();
    }

    const Component calendar = ParseWithLibical(text);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(PropertyLine(calendar.get(), ICAL_VERSION_PROPERTY), QStringLiteral("VERSION:2.0"));
    EXPECT_TRUE(PropertyLine(calendar.get(), ICAL_PRODID_PROPERTY).contains(QStringLiteral("Vostrel")));
    // With the local zone set to Berlin, one VTIMEZONE is written and each task refers to it by
    // its TZID.
    icalcomponent *zone = icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(PropertyLine(zone, ICAL_TZID_PROPERTY), QStringLiteral("TZID:Europe/Berlin"));

    const QList<icalcomponent *> todos = Todos(calendar.get());
    ASSERT_EQ(todos.size(), int(plans.size()));
    EXPECT_EQ(icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT), nullptr);
    // urgent 1, fairly urgent 3, normal 5, not urgent 9, none 0.
    const std::map<int, int> priority = {{-1, 0}, {0, 9}, {1, 5}, {2, 3}, {3, 1}};
    const char *status[] = {"STATUS:NEEDS-ACTION", "STATUS:IN-PROCESS", "STATUS:COMPLETED"};
    for (int i = 0; i < todos.size(); ++i) {
        icalcomponent *todo = todos[i];
        const PlanRecord &p = plans[size_t(i)];
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(todo)), PlanUid(p, kTag));
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_summary(todo)), p.Title.text());
        // Begins are written as local wall-clock time under the zone's TZID, not converted to UTC.
        const QString wall = FromDayNumber(p.BeginDate).toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
        EXPECT_EQ(PropertyLine(todo, ICAL_DTSTART_PROPERTY), QStringLiteral("DTSTART;TZID=Europe/Berlin:") + wall);
        // DUE carries the same moment as DTSTART.
        EXPECT_EQ(PropertyLine(todo, ICAL_DUE_PROPERTY), QStringLiteral("DUE;TZID=Europe/Berlin:") + wall);
        EXPECT_EQ(PropertyLine(todo, ICAL_STATUS_PROPERTY), QString::fromLatin1(status[p.Status]));
        EXPECT_EQ(PropertyLine(todo, ICAL_PRIORITY_PROPERTY),
                  QStringLiteral("PRIORITY:%1").arg(priority.at(p.priority)));
        EXPECT_EQ(PropertyLine(todo, ICAL_CATEGORIES_PROPERTY), QStringLiteral("CATEGORIES:Vostrel"));
        EXPECT_EQ(PropertyLine(todo, ICAL_DTSTAMP_PROPERTY), QStringLiteral("DTSTAMP:20240301T120000Z"));
        // PERCENT-COMPLETE is expected on completed plans (status 2) and on no others.
        EXPECT_EQ(!PropertyLine(todo, ICAL_PERCENTCOMPLETE_PROPERTY).isEmpty(), p.Status == 2);
    }
}

TEST(IcsWrite, RoundTripKeepsEveryField)
{
    std::vector<PlanRecord> plans = AllKinds();
    // A text of 255 bytes of three-byte characters and line breaks, a code that
    // reads as "to do", midnight, and both ends of the years plans may have.
    plans.push_back(Plan(40, EncodeDateTime({2024, 6, 1}, {0, 0, 0}), QString(85, QChar(0x6625)), 0, 3));
    // The newline must travel as an escaped "\n" and come back as a real line break.
    plans.push_back(Plan(41, EncodeDateTime({2024, 6, 2}, {7, 0, 0}), QStringLiteral("line one\nline two"), 1, 2));
    plans.push_back(Plan(42, EncodeDateTime({1900, 1, 1}, {0, 0, 1}), QStringLiteral("old"), 2, 0));
    plans.push_back(Plan(43, EncodeDateTime({2100, 12, 31}, {23, 59, 59}), QStringLiteral("late"), 0, 1));
    // 02:30 on 31 March 2024 does not exist in Berlin (clocks jump 02:00 to 03:00); the
    // plan keeps its time all the same.
    plans.push_back(Plan(44, EncodeDateTime({2024, 3, 31}, {2, 30, 0}), QStringLiteral("gap"), 0, -1));
    // Status 7 and priority 9 lie outside 0–2 and −1–3; this plan is kept apart, so its expected
    // values can be changed before the comparison.
    PlanRecord unknown = Plan(45, EncodeDateTime({2024, 6, 3}, {9, 0, 0}), QStringLiteral("odd code"), 7, 9);

    std::vector<PlanRecord> all = plans;
    all.push_back(unknown);
    const IcsDocument d = IcsDocument::Parse(WritePlansIcs(all, kTag, kStamp));
    ASSERT_EQ(d.error(), IcsError::None);
    // Nothing may be skipped and every plan must come back, the plans of 1900 and 2100 outside
    // these days included.
    const IncomingItems items = d.items({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    EXPECT_TRUE(items.skipped.empty());
    ASSERT_EQ(items.plans.size(), all.size());
    // Unknown codes leave as "to do" and "none", as the program shows them.
    unknown.Status = 0;
    unknown.priority = -1;
    // Appended last, as in all, so the index i matches the reader's order.
    plans.push_back(unknown);
    for (size_t i = 0; i < plans.size(); ++i) {
        const PlanRecord &want = plans[i];
        const PlanRecord &got = items.plans[i].plan;
        EXPECT_EQ(items.plans[i].uid, PlanUid(want, kTag));
        // The text carries whole seconds, so begins are compared through BeginSeconds rather than
        // as raw day numbers.
        EXPECT_EQ(BeginSeconds(got.BeginDate), BeginSeconds(want.BeginDate)) << i;
        EXPECT_EQ(got.Title.text(), want.Title.text()) << i;
        EXPECT_EQ(got.Status, want.Status) << i;
        EXPECT_EQ(got.priority, want.priority) << i;
        EXPECT_EQ(got.TheYear, want.TheYear) << i;
        EXPECT_EQ(got.TheMonth, want.TheMonth) << i;
        EXPECT_EQ(got.TheDay, want.TheDay) << i;
        EXPECT_EQ(got.TheCell, want.TheCell) << i;
    }
}

TEST(IcsWrite, UidsAreStable)
{
    const PlanRecord p = Plan(17, EncodeDateTime({2024, 3, 5}, {9, 30, 15}), QStringLiteral("x"), 0, -1);
    // The UID is the id, the begin's local time to the second, and the tag.
    EXPECT_EQ(PlanUid(p, kTag), QStringLiteral("17-20240305T093015-0123456789ab@vostrel"));
    // Another moment of export, another text, status or priority: the same UID.
    PlanRecord edited = p;
    edited.Title = QStringLiteral("y");
    edited.Status = 2;
    edited.priority = 3;
    EXPECT_EQ(PlanUid(edited, kTag), PlanUid(p, kTag));
    const QByteArray a = WritePlansIcs({p}, kTag, kStamp);
    // Exported three days later and with other text, status and priority, yet it still carries the
    // first plan's UID.
    const QByteArray b = WritePlansIcs({edited}, kTag, kStamp.addDays(3));
    EXPECT_TRUE(b.contains("UID:" + PlanUid(p, kTag).toUtf8()));
    EXPECT_TRUE(a.contains("UID:" + PlanUid(p, kTag).toUtf8()));

    // A UID of this program's own form gives back its id, its begin in seconds and its tag.
    const auto own = ParsePlanUid(PlanUid(p, kTag));
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->id, 17);
    EXPECT_EQ(own->beginSeconds, BeginSeconds(p.BeginDate));
    EXPECT_EQ(own->tag, kTag);
    // To be refused: another domain, a prefix that is not a number, month 13, an eleven-digit id,
    // a foreign identifier and the empty string.
    for (const char *other : {"17-20240305T093015-0123456789ab@example.com", "x17-20240305T093015-0123456789ab@vostrel",
                              "17-20241305T093015-0123456789ab@vostrel", "99999999999-20240305T093015-0123456789ab@vostrel",
                              "040000008200E00074C5B7101A82E008", ""})
        EXPECT_FALSE(ParsePlanUid(QString::fromLatin1(other)).has_value()) << other;
}

TEST(IcsWrite, DatabaseTagNamesWhereTheDatabaseLives)
{
    const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
    // The tag is twelve characters, stays the same for the same path and changes with the path.
    const QString a = DatabaseTag(jet + QStringLiteral("/tmp/a.db"), QString());
    EXPECT_EQ(a.size(), 12);
    EXPECT_EQ(a, DatabaseTag(jet + QStringLiteral("/tmp/a.db"), QString()));
    EXPECT_NE(a, DatabaseTag(jet + QStringLiteral("/tmp/b.db"), QString()));
    // A server's tag does not change with its password.
    const QString odbc = QStringLiteral("Provider=MSDASQL.1;Data Source=plans;User ID=u;Password=");
    // The password is left out of the tag, so changing it does not change the UIDs of exports.
    const QString server = DatabaseTag(odbc + QStringLiteral("one"), QString());
    EXPECT_EQ(server.size(), 12);
    EXPECT_EQ(server, DatabaseTag(odbc + QStringLiteral("two"), QString()));
}

TEST(IcsWriteUtc, TimesAreWrittenInUtcWithoutAZone)
{
    // Under ctest this runs as its own target with the local zone set to UTC; everywhere else it
    // is skipped.
    if (LocalZoneName() != "UTC" && LocalZoneName() != "Etc/UTC")
        GTEST_SKIP() << "runs where the local zone is UTC (ctest: icsformat_utc)";
    const PlanRecord p = Plan(3, EncodeDateTime({2024, 3, 5}, {9, 30, 0}), QStringLiteral("u"), 1, 2);
    const QByteArray text = WritePlansIcs({p}, kTag, kStamp);
    // Under UTC no VTIMEZONE is written, and times carry the Z suffix instead of a TZID.
    EXPECT_FALSE(text.contains("BEGIN:VTIMEZONE"));
    EXPECT_TRUE(text.contains("DTSTART:20240305T093000Z\r\n"));
    EXPECT_TRUE(text.contains("DUE:20240305T093000Z\r\n"));
    const IncomingItems back = IcsDocument::Parse(text).items({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    ASSERT_EQ(back.plans.size(), 1u);
    // Reading the UTC text back must give the same begin to the second.
    EXPECT_EQ(BeginSeconds(back.plans[0].plan.BeginDate), BeginSeconds(p.BeginDate));
}
