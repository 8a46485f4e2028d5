/*
 * Builds one VCALENDAR holding a VTODO for each plan and returns it as iCalendar text. When
 * libical can find the local zone by name, its VTIMEZONE is added first, and every DTSTART, DUE
 * and EXDATE then carries that zone's TZID with the local wall-clock time; otherwise these are
 * written as UTC. Plans with an entry in the rules map also get an RRULE from RuleToRrule and
 * EXDATEs for their changed occurrences. Every component hangs off the calendar, whose owning
 * pointer frees them all together after serialization.
 */
#include "exchange/icswriter.h"

#include "exchange/icsrule.h"
#include "exchange/icszone.h"
#include "exchange/planuid.h"

#include <cmath>
#include <memory>

namespace vostrel {

namespace {

// Deleter that lets a ComponentPtr free its component, and everything added to it, through
// icalcomponent_free.
struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// Names taken to mean UTC. No VTIMEZONE is written for them, so the file's times go out as UTC
// values instead.
bool IsUtcName(const QByteArray &name)
{
    return name == "UTC" || name == "Etc/UTC" || name == "GMT" || name == "Etc/GMT" || name == "Z"
        || name == "Etc/Universal" || name == "Universal" || name == "Zulu" || name == "Etc/Zulu";
}

// The local zone as a VTIMEZONE under its plain name, or nothing when the system's
// database does not know it (the times are then written in UTC).
ComponentPtr LocalTimezone(const QByteArray &name)
{
    if (IsUtcName(name))
        return nullptr;
    icaltimezone *zone = icaltimezone_get_builtin_timezone(name.constData());
    if (!zone)
        return nullptr;
    icalcomponent *definition = icaltimezone_get_component(zone);
    if (!definition)
        return nullptr;
    // The zone's definition is cloned, so the TZID rename touches only the copy and the calendar
    // can take ownership of it.
    ComponentPtr copy(icalcomponent_new_clone(definition));
    // Other programs know the zone by its plain name; libical's prefix means nothing to them.
    if (icalproperty *tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, name.constData());
    return copy;
}

icalproperty_status IcsStatus(int status)
{
    switch (status) {
    case int(PlanStatus::InProgress):
        return ICAL_STATUS_INPROCESS;
    case int(PlanStatus::Done):
        return ICAL_STATUS_COMPLETED;
    default:
        // Unknown codes show as "to do" everywhere in the program.
        return ICAL_STATUS_NEEDSACTION;
    }
}

// Fields are copied from the UTC conversion. Milliseconds are dropped, since icaltimetype holds
// whole seconds.
icaltimetype UtcStamp(const QDateTime &stamp)
{
    const QDateTime utc = stamp.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// RRULE and the deleted occurrences (EXDATE, at the plan's time of day).
void addRepeat(icalcomponent *todo, const RepeatingPlan &repeat, DayNumber begin, const QByteArray &zoneName)
{
    // RuleToRrule gives the value without a prefix. Adding "RRULE:" lets
    // icalproperty_new_from_string parse it as a property, and a null result means no RRULE is
    // written.
    const QByteArray rrule = "RRULE:" + RuleToRrule(repeat.Rule, begin);
    if (icalproperty *p = icalproperty_new_from_string(rrule.constData()))
        icalcomponent_add_property(todo, p);
    // This is the fraction of the day. For example, a begin of 45000.375 gives 0.375, so each
    // EXDATE falls at 09:00 on its occurrence day.
    const DayNumber timeOfDay = begin - std::floor(begin);
    for (const OccurrenceChange &c : repeat.Changes) {
        // Both deleted occurrences and those with a positive MovedBegin are written as EXDATE at
        // their original day.
        if (!c.Deleted && c.MovedBegin <= 0)
            continue;
        const DayNumber at = c.OccurrenceDay + timeOfDay;
        // With a zone, the EXDATE is the local wall-clock time plus a TZID parameter. Without one,
        // LocalToUtc turns the local moment into UTC, matching how DTSTART was written.
        icalproperty *exdate = icalproperty_new_exdate(zoneName.isEmpty() ? LocalToUtc(at) : FromLocalDayNumber(at));
        if (!zoneName.isEmpty())
            icalproperty_add_parameter(exdate, icalparameter_new_tzid(zoneName.constData()));
        icalcomponent_add_property(todo, exdate);
    }
}

} // namespace

int IcsPriority(int planPriority)
{
    switch (planPriority) {
    case int(PlanPriority::Urgent):
        return 1;
    case int(PlanPriority::FairlyUrgent):
        return 3;
    case int(PlanPriority::Normal):
        return 5;
    case int(PlanPriority::NotUrgent):
        return 9;
    // PRIORITY 0 means undefined in RFC 5545.
    default:
        return 0;
    }
}

QByteArray WritePlansIcs(const std::vector<PlanRecord> &plans, const QString &tag, const QDateTime &stamp,
                         const PlanRules &rules)
{
    // The calendar owns each component added below, so the single ComponentPtr frees the whole
    // tree on return.
    ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Vostrel//Vostrel " VOSTREL_VERSION "//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    const QByteArray zoneName = LocalZoneName();
    ComponentPtr timezone = LocalTimezone(zoneName);
    // `zoned` decides for the whole file whether times are local with a TZID or UTC. release()
    // hands the VTIMEZONE over to the calendar, which then frees it.
    const bool zoned = timezone != nullptr;
    if (zoned)
        icalcomponent_add_component(calendar.get(), timezone.release());

    const icaltimetype dtstamp = UtcStamp(stamp);
    for (const PlanRecord &plan : plans) {
        icalcomponent *todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_add_component(calendar.get(), todo);
        icalcomponent_add_property(todo, icalproperty_new_uid(PlanUid(plan, tag).toUtf8().constData()));
        icalcomponent_add_property(todo, icalproperty_new_dtstamp(dtstamp));
        icalcomponent_add_property(todo, icalproperty_new_summary(plan.Title.text().toUtf8().constData()));

        // The begin goes to seconds through BeginSeconds and back to days by dividing by 86400, so
        // any part below a second is gone before it is written.
        const DayNumber begin = double(BeginSeconds(plan.BeginDate)) / 86400.0;
        // DTSTART and DUE share this one time, so each task is due at the moment it begins.
        const icaltimetype when = zoned ? FromLocalDayNumber(begin) : LocalToUtc(begin);
        icalproperty *dtstart = icalproperty_new_dtstart(when);
        icalproperty *due = icalproperty_new_due(when);
        if (zoned) {
            icalproperty_add_parameter(dtstart, icalparameter_new_tzid(zoneName.constData()));
            icalproperty_add_parameter(due, icalparameter_new_tzid(zoneName.constData()));
        }
        icalcomponent_add_property(todo, dtstart);
        icalcomponent_add_property(todo, due);
        const auto repeat = rules.find(plan.ID);
        if (repeat != rules.end() && repeat->second.Rule.Kind != RepeatKind::None)
            addRepeat(todo, repeat->second, begin, zoned ? zoneName : QByteArray());

        icalcomponent_add_property(todo, icalproperty_new_status(IcsStatus(plan.Status)));
        // PERCENT-COMPLETE is added only for done plans, and only as 100.
        if (plan.Status == int(PlanStatus::Done))
            icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
        icalcomponent_add_property(todo, icalproperty_new_priority(IcsPriority(plan.priority)));
        icalcomponent_add_property(todo, icalproperty_new_categories(kExportCategory));
    }

    // The _r variant returns a buffer the caller owns. It is copied into the QByteArray before
    // being freed.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

} // namespace vostrel
