/*
 * Reads iCalendar bytes into a libical tree and turns its tasks and events into plans. Parse
 * refuses oversized or binary input, normalises line endings and walks the BEGIN and END lines
 * with CheckStructure before libical sees the text. The IcsDocument owns the root component and
 * frees it once; moving it hands that ownership over. items() drives one ItemReader through every
 * calendar under the root, reading each calendar in two passes so that replaced occurrences are
 * known before their repeating item is expanded.
 */
#include "exchange/icsdocument.h"

#include "exchange/icszone.h"
#include "exchange/recurrence.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace vostrel {

namespace {

// ------------------------------------------------------------ checking the file

constexpr size_t kMaxNesting = 32;

// CRLF, LF and lone CR all end a line; libical gets LF only.
QByteArray NormalisedLines(const QByteArray &data)
{
    // One extra byte is reserved for the newline added at the end; the result always ends in a
    // newline, so empty input becomes a single blank line.
    QByteArray out;
    out.reserve(data.size() + 1);
    // A leading three-byte UTF-8 byte order mark is dropped, not copied.
    int start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (int i = start; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r') {
            out += '\n';
            // A CR followed by LF yields one newline, not two, so CRLF files keep their line
            // count.
            if (i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    if (!out.endsWith('\n'))
        out += '\n';
    return out;
}

// The value of a "BEGIN:" or "END:" line (case ignored), else empty.
QByteArray Delimiter(const QByteArray &line, const char *prefix)
{
    // A line no longer than the prefix, such as BEGIN: alone, has no value and is read as an
    // ordinary line.
    const int n = int(std::strlen(prefix));
    if (line.size() <= n || qstrnicmp(line.constData(), prefix, uint(n)) != 0)
        return {};
    return line.mid(n).trimmed().toUpper();
}

// Walks BEGIN and END lines: the file must be one or more whole calendars.
IcsError CheckStructure(const QByteArray &text)
{
    std::vector<QByteArray> open;
    bool sawCalendar = false;
    int from = 0;
    while (from < text.size()) {
        int to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        const QByteArray line = text.mid(from, to - from);
        from = to + 1;
        // Folded continuations belong to the line before; blank lines carry nothing.
        if (line.isEmpty() || line[0] == ' ' || line[0] == '\t' || line.trimmed().isEmpty())
            continue;
        const QByteArray begin = Delimiter(line, "BEGIN:");
        if (!begin.isEmpty()) {
            // Outside any component only a VCALENDAR may begin. Anything else is a stray between
            // calendars (Damaged) if a calendar was already seen; before that, the file is not a
            // calendar at all.
            if (open.empty() && begin != "VCALENDAR")
                return sawCalendar ? IcsError::Damaged : IcsError::NotCalendar;
            // libical frees and writes components recursively: a file nesting
            // thousands deep would exhaust the stack. Real calendars nest four deep.
            if (open.size() >= kMaxNesting)
                return IcsError::Damaged;
            open.push_back(begin);
            sawCalendar = true;
            continue;
        }
        const QByteArray end = Delimiter(line, "END:");
        if (!end.isEmpty()) {
            // Trace: BEGIN:VCALENDAR, BEGIN:VEVENT, then END:VEVEN as the last line gives an END
            // that differs from VEVENT, with nothing after it and components still open, so
            // CutOff; the same mismatch followed by more lines is Damaged.
            if (open.empty() || open.back() != end) {
                if (!sawCalendar)
                    return IcsError::NotCalendar;
                // A last line broken off ("END:VCALEN") is a cut, not a mismatch.
                return text.mid(from).trimmed().isEmpty() && !open.empty() ? IcsError::CutOff
                                                                           : IcsError::Damaged;
            }
            open.pop_back();
            continue;
        }
        // A property line with nothing open lies outside every calendar.
        if (open.empty())
            return sawCalendar ? IcsError::Damaged : IcsError::NotCalendar;
    }
    if (!sawCalendar)
        return IcsError::NotCalendar;
    return open.empty() ? IcsError::None : IcsError::CutOff;
}

// ------------------------------------------------------------ reading items

QString Utf8(const char *text) { return text ? QString::fromUtf8(text) : QString(); }

QString Summary(icalcomponent *c) { return Utf8(icalcomponent_get_summary(c)); }

// RFC 5545 3.8.1.9: 1 to 4 high, 5 medium, 6 to 9 low, 0 undefined.
int PriorityFromIcs(icalcomponent *c)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
    if (!p)
        return int(PlanPriority::None);
    // The high band 1 to 4 is split in two, 1 and 2 urgent and 3 and 4 fairly urgent; 0 and values
    // outside 1 to 9 give no priority.
    const int v = icalproperty_get_priority(p);
    if (v >= 1 && v <= 2)
        return int(PlanPriority::Urgent);
    if (v >= 3 && v <= 4)
        return int(PlanPriority::FairlyUrgent);
    if (v == 5)
        return int(PlanPriority::Normal);
    if (v >= 6 && v <= 9)
        return int(PlanPriority::NotUrgent);
    return int(PlanPriority::None);
}

// Done when the item says so in any of the ways clients write it (a COMPLETED moment,
// the status, 100 percent); in progress by status or a part done; else to do.
int StatusFromIcs(icalcomponent *c)
{
    const icalproperty_status status = icalcomponent_get_status(c);
    int percent = 0;
    if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY))
        percent = icalproperty_get_percentcomplete(p);
    // Done is tested first, so an item with status IN-PROCESS but 100 percent, or with a COMPLETED
    // moment, counts as done.
    if (status == ICAL_STATUS_COMPLETED || percent >= 100
        || icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY))
        return int(PlanStatus::Done);
    if (status == ICAL_STATUS_INPROCESS || percent > 0)
        return int(PlanStatus::InProgress);
    return int(PlanStatus::ToDo);
}

// libical keeps a line it could not read as an X-LIC-ERROR property naming it.
bool HasErrorAbout(icalcomponent *c, const char *propertyName)
{
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        const char *text = icalproperty_get_xlicerror(p);
        // This is a substring match: any error text that contains the name counts.
        if (text && std::strstr(text, propertyName))
            return true;
    }
    return false;
}

enum class TimeRead { Ok, Missing, UnknownZone };

// DTSTART, or for a task without one its DUE.
TimeRead ReadStart(icalcomponent *c, icalcomponent *calendar, ZonedTime &out, QString &tzidOut)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    icaltimetype value = icaltime_null_time();
    if (p) {
        value = icalproperty_get_dtstart(p);
    } else if (icalcomponent_isa(c) == ICAL_VTODO_COMPONENT) {
        p = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY);
        if (p)
            value = icalproperty_get_due(p);
    }
    // Null or invalid values read as missing, as does a task with neither DTSTART nor DUE.
    if (!p || icaltime_is_null_time(value) || !icaltime_is_valid_time(value))
        return TimeRead::Missing;
    out.time = value;
    out.zone = nullptr;
    if (icaltime_is_utc(value)) {
        out.zone = icaltimezone_get_utc_timezone();
    } else if (!value.is_date) {
        if (icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
            const char *name = icalparameter_get_tzid(tzid);
            out.zone = ResolveZone(calendar, name);
            if (!out.zone) {
                // The unresolved name is handed back so that the skip can show it as its detail.
                tzidOut = Utf8(name);
                return TimeRead::UnknownZone;
            }
        }
    }
    out.time.zone = nullptr;
    return TimeRead::Ok;
}

bool ReadRecurrenceId(icalcomponent *c, icalcomponent *calendar, ZonedTime &out)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
    if (!p)
        return false;
    const icaltimetype value = icalproperty_get_recurrenceid(p);
    if (icaltime_is_null_time(value))
        return false;
    out.time = value;
    out.zone = nullptr;
    if (icaltime_is_utc(value)) {
        out.zone = icaltimezone_get_utc_timezone();
    } else if (icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        // Unlike ReadStart, an unknown TZID is not an error here: the zone stays null and the
        // occurrence still counts as replaced.
        out.zone = ResolveZone(calendar, icalparameter_get_tzid(tzid));
    }
    out.time.zone = nullptr;
    return true;
}

bool IsPlanKind(icalcomponent *c)
{
    const icalcomponent_kind kind = icalcomponent_isa(c);
    return kind == ICAL_VTODO_COMPONENT || kind == ICAL_VEVENT_COMPONENT;
}

template <typename Visit>
void ForEachCalendar(icalcomponent *root, Visit visit)
{
    // A failed document has no root, so items() and hasRepeatingItems() find nothing in it.
    if (!root)
        return;
    // The root is either one calendar or a wrapper (the XROOT that Parse also accepts) whose child
    // calendars are visited in order.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        visit(root);
        return;
    }
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        visit(c);
}

// Collects plans and skipped items into one IncomingItems across all calendars of a document;
// m_seen lives as long as the reader, so duplicates are caught across calendars too.
class ItemReader {
public:
    ItemReader(const OccurrenceRange &range, IncomingItems &out)
        : m_range(range), m_window{DateOf(range.firstDay), DateOf(range.lastDay) + 1},
          m_localZone(LocalZoneName()), m_out(out)
    {
    }

    void readCalendar(icalcomponent *calendar)
    {
        // Occurrences replaced by components of their own, by UID; and the UIDs that
        // have a repeating item, whose replacements count only within the days.
        std::map<QString, std::vector<ZonedTime>> replaced;
        QSet<QString> repeating;
        // First pass, over plan components only: one with a RECURRENCE-ID records its moment under
        // its UID, and one without that repeats marks its UID as repeating.
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            if (!IsPlanKind(c))
                continue;
            const QString uid = Utf8(icalcomponent_get_uid(c));
            ZonedTime rid;
            if (ReadRecurrenceId(c, calendar, rid))
                replaced[uid].push_back(rid);
            else if (IsRepeating(c))
                repeating.insert(uid);
        }

        // The second pass reads each component with every replacement already known; time zone
        // definitions are passed over silently, and other kinds are reported as not plans.
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind == ICAL_VTIMEZONE_COMPONENT)
                continue;
            if (!IsPlanKind(c)) {
                skip(Summary(c), -1, SkipReason::NotAPlan);
                continue;
            }
            readItem(c, calendar, replaced, repeating);
        }
    }

private:
    void skip(const QString &title, DayNumber begin, SkipReason reason, const QString &detail = {})
    {
        m_out.skipped.push_back({title, begin, reason, detail});
    }

    void add(const QString &uid, const QString &title, DayNumber begin, int status, int priority)
    {
        // One item twice in the file: the same UID at the same moment.
        if (!uid.isEmpty()) {
            // Days become whole seconds so that floating-point noise cannot split one moment:
            // begin 100.5 gives second 8683200. Items without a UID are never treated as
            // duplicates.
            const auto key = std::make_pair(uid, std::llround(begin * 86400.0));
            if (!m_seen.insert(key).second) {
                skip(title, begin, SkipReason::DuplicateInFile);
                return;
            }
        }
        IncomingPlan in;
        in.uid = uid;
        in.plan.BeginDate = begin;
        in.plan.Title = title;
        in.plan.Status = status;
        in.plan.priority = priority;
        FillDerivedColumns(in.plan);
        m_out.plans.push_back(std::move(in));
    }

    void readItem(icalcomponent *c, icalcomponent *calendar,
                  const std::map<QString, std::vector<ZonedTime>> &replaced, const QSet<QString> &repeating)
    {
        const QString title = Summary(c);
        const QString uid = Utf8(icalcomponent_get_uid(c));
        ZonedTime start;
        QString tzid;
        const TimeRead read = ReadStart(c, calendar, start, tzid);
        // Cancellation is checked before the date, so a cancelled item without a date is reported
        // as cancelled, with day -1.
        if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) {
            // The day helps the user tell which one it was.
            const bool dated = read == TimeRead::Ok && IsPlanYear(start.time.year);
            skip(title, dated ? ToLocalDayNumber(start, m_localZone) : -1, SkipReason::Cancelled);
            return;
        }
        switch (read) {
        case TimeRead::Missing:
            skip(title, -1, SkipReason::NoDate);
            return;
        case TimeRead::UnknownZone:
            skip(title, -1, SkipReason::UnknownZone, tzid);
            return;
        case TimeRead::Ok:
            break;
        }
        const int status = StatusFromIcs(c);
        const int priority = PriorityFromIcs(c);

        ZonedTime rid;
        const bool isReplacement = ReadRecurrenceId(c, calendar, rid);
        // A repeating item whose rule libical could not read also takes this path, only to be
        // skipped as BadRule.
        if (!isReplacement && (IsRepeating(c) || HasErrorAbout(c, "RRULE"))) {
            if (HasErrorAbout(c, "RRULE")) {
                skip(title, -1, SkipReason::BadRule);
                return;
            }
            const auto found = replaced.find(uid);
            // A rule the calendar has becomes one repeating plan; others are expanded.
            if (found == replaced.end()) {
                if (std::optional<IncomingRepeat> repeat = RepeatAsRule(c, calendar, start, m_localZone)) {
                    const DayNumber begin = ToLocalDayNumber(start, m_localZone);
                    if (IsPlanYear(DecodeDate(begin).year)) {
                        const size_t before = m_out.plans.size();
                        add(uid, title, begin, status, priority);
                        // If add refused the item as a duplicate, the list did not grow, and the
                        // rule is not attached to an earlier plan.
                        if (m_out.plans.size() > before)
                            m_out.plans.back().repeat = std::move(repeat);
                        return;
                    }
                }
            }
            // Expansion covers m_range and is given the moments already replaced under this UID,
            // or none.
            const Expansion e = ExpandOccurrences(c, calendar, start, m_range,
                                                  found == replaced.end() ? std::vector<ZonedTime>{} : found->second,
                                                  m_localZone);
            if (e.status == ExpansionStatus::BadRule) {
                skip(title, -1, SkipReason::BadRule);
                return;
            }
            if (e.status == ExpansionStatus::TooMany) {
                skip(title, -1, SkipReason::TooManyRepeats, QString::number(kMaxOccurrences));
                return;
            }
            // A rule with no occurrence in the chosen days is reported once, without a day.
            if (e.begins.empty()) {
                skip(title, -1, SkipReason::NotInRange);
                return;
            }
            for (DayNumber begin : e.begins)
                add(uid, title, begin, status, priority);
            return;
        }

        // The year is checked before converting and again after, since moving to local time can
        // cross into another year; only the second skip knows the day.
        if (!IsPlanYear(start.time.year)) {
            skip(title, -1, SkipReason::OutOfRange);
            return;
        }
        const DayNumber begin = ToLocalDayNumber(start, m_localZone);
        if (!IsPlanYear(DecodeDate(begin).year)) {
            skip(title, begin, SkipReason::OutOfRange);
            return;
        }
        // A changed occurrence of a repeating item belongs to the chosen days like
        // the others.
        if (isReplacement && repeating.contains(uid) && !(begin >= m_window.first && begin < m_window.second)) {
            skip(title, begin, SkipReason::NotInRange);
            return;
        }
        add(uid, title, begin, status, priority);
    }

    OccurrenceRange m_range;
    // This is a half-open window: a day counts when first <= day < second, so lastDay is included.
    std::pair<DayNumber, DayNumber> m_window;
    QByteArray m_localZone;
    IncomingItems &m_out;
    std::set<std::pair<QString, long long>> m_seen;
};

} // namespace

// ------------------------------------------------------------ IcsDocument

IcsDocument::IcsDocument() = default;

IcsDocument::~IcsDocument()
{
    if (m_root)
        icalcomponent_free(m_root);
}

// The source is left with no root, so only one destructor frees the tree.
IcsDocument::IcsDocument(IcsDocument &&other) noexcept : m_error(other.m_error), m_root(other.m_root)
{
    other.m_root = nullptr;
}

IcsDocument &IcsDocument::operator=(IcsDocument &&other) noexcept
{
    // Self-move does nothing; otherwise the current tree is freed before the other's is taken.
    if (this != &other) {
        if (m_root)
            icalcomponent_free(m_root);
        m_error = other.m_error;
        m_root = other.m_root;
        other.m_root = nullptr;
    }
    return *this;
}

IcsDocument IcsDocument::Failed(IcsError error)
{
    IcsDocument d;
    d.m_error = error;
    return d;
}

IcsDocument IcsDocument::Parse(const QByteArray &data)
{
    // Checks run cheapest first (size, NUL bytes, then the line walk), so libical sees only text
    // that passed all three.
    if (data.size() > kMaxIcsBytes)
        return Failed(IcsError::TooLarge);
    if (data.contains('\0'))
        return Failed(IcsError::Binary);
    const QByteArray text = NormalisedLines(data);
    const IcsError structure = CheckStructure(text);
    if (structure != IcsError::None)
        return Failed(structure);

    // A library built to stop at its first error would end the program on a bad file.
    icalerror_set_errors_are_fatal(0);
    icalcomponent *root = icalparser_parse_string(text.constData());
    // This clears the error state libical left while parsing, so later calls do not see it.
    icalerror_clear_errno();
    if (!root)
        return Failed(IcsError::NotCalendar);
    const icalcomponent_kind kind = icalcomponent_isa(root);
    // The root must be a calendar or an XROOT wrapper; any other root is freed here because no
    // document takes it.
    if (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_XROOT_COMPONENT) {
        icalcomponent_free(root);
        return Failed(IcsError::NotCalendar);
    }
    IcsDocument d;
    d.m_root = root;
    return d;
}

bool IcsDocument::hasRepeatingItems() const
{
    bool found = false;
    ForEachCalendar(m_root, [&](icalcomponent *calendar) {
        // The loop stops at the first repeating item; later calendars are still visited, but their
        // loops end at once because found is already true.
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c && !found;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
            found = IsPlanKind(c) && (IsRepeating(c) || HasErrorAbout(c, "RRULE"));
    });
    return found;
}

IncomingItems IcsDocument::items(const OccurrenceRange &range) const
{
    IncomingItems out;
    ItemReader reader(range, out);
    ForEachCalendar(m_root, [&](icalcomponent *calendar) { reader.readCalendar(calendar); });
    return out;
}

OccurrenceRange DefaultOccurrenceRange(DayNumber today)
{
    const CivilDate d = DecodeDate(today);
    // The same day a year on, or the last of its month (29 February).
    const int day = std::min(d.day, DaysInMonth(d.year + 1, d.month));
    return {DateOf(today), EncodeDate(d.year + 1, d.month, day) - 1};
}

} // namespace vostrel
