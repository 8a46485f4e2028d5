/*
 * Converts between libical times and the program's local day numbers. On reading, ResolveZone
 * finds the icaltimezone for a TZID and ToLocalDayNumber picks a conversion by the kind of time.
 * On writing, FromLocalDayNumber gives wall-clock times to go under the local TZID, and LocalToUtc
 * is used when no zone can be written. Zone names are compared after PlainZoneName strips
 * libical's prefix, against the name LocalZoneName returns.
 */
#include "exchange/icszone.h"

#include "exchange/importitems.h"
#include "settings/dateformats.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstring>

namespace vostrel {

namespace {

// libical names the zones of the system's database with this prefix.
constexpr char kLibicalZonePrefix[] = "/freeassociation.sourceforge.net/";

// Takes the fields as written, with no zone conversion, and seconds only.
DayNumber WallClock(const icaltimetype &t)
{
    return EncodeDateTime({t.year, t.month, t.day}, {t.hour, t.minute, t.second, 0});
}

// Reads the fields as a UTC moment and lets Qt move it to the system's local time.
DayNumber UtcToLocal(const icaltimetype &utc)
{
    const QDateTime moment(QDate(utc.year, utc.month, utc.day), QTime(utc.hour, utc.minute, utc.second),
                           Qt::UTC);
    return ToDayNumber(moment.toLocalTime());
}

} // namespace

bool IsPlanYear(int year) { return year >= kFirstPlanYear && year <= kLastPlanYear; }

QByteArray LocalZoneName()
{
    QByteArray id = QTimeZone::systemTimeZoneId();
    // An empty system zone id falls back to "UTC", so callers always get a name.
    if (id.isEmpty())
        id = QByteArrayLiteral("UTC");
    return id;
}

QByteArray PlainZoneName(const char *tzid)
{
    if (!tzid)
        return {};
    QByteArray name(tzid);
    if (name.startsWith(kLibicalZonePrefix))
        name = name.mid(int(std::strlen(kLibicalZonePrefix)));
    return name;
}

icaltimezone *ResolveZone(icalcomponent *calendar, const char *tzid)
{
    if (!tzid || !*tzid)
        return nullptr;
    // The file's own VTIMEZONE wins over the database. Next, the builtin lookup by TZID covers
    // libical's prefixed names, and the last step strips that prefix and tries the plain name.
    if (calendar) {
        if (icaltimezone *zone = icalcomponent_get_timezone(calendar, tzid))
            return zone;
    }
    if (icaltimezone *zone = icaltimezone_get_builtin_timezone_from_tzid(tzid))
        return zone;
    // A plain Olson name without a VTIMEZONE, as many programs write it.
    const QByteArray plain = PlainZoneName(tzid);
    // These UTC spellings have no builtin zone entry to find by name, so the UTC zone is returned
    // for them directly.
    if (plain == "UTC" || plain == "GMT" || plain == "Z")
        return icaltimezone_get_utc_timezone();
    return icaltimezone_get_builtin_timezone(plain.constData());
}

DayNumber ToLocalDayNumber(const ZonedTime &t, const QByteArray &localZone)
{
    const icaltimetype &tt = t.time;
    // The checks run from most to least specific: a whole day becomes 00:00 of its date, UTC (by
    // zone or by the time's own flag) goes through Qt's local time, and a floating time or one in
    // the local zone keeps its written fields.
    if (tt.is_date)
        return EncodeDate(tt.year, tt.month, tt.day);
    icaltimezone *utc = icaltimezone_get_utc_timezone();
    if (t.zone == utc || icaltime_is_utc(tt))
        return UtcToLocal(tt);
    if (!t.zone)
        return WallClock(tt);
    // The local zone's own times are kept as written, so that a plan exported and
    // read back keeps its hour even inside a change of clocks.
    if (PlainZoneName(icaltimezone_get_tzid(t.zone)) == localZone)
        return WallClock(tt);
    // Any other zone is converted to UTC first and then to local. For example, 09:00 in a zone one
    // hour ahead of UTC becomes 08:00 UTC before the local step.
    icaltimetype converted = tt;
    converted.zone = nullptr;
    icaltimezone_convert_time(&converted, t.zone, utc);
    return UtcToLocal(converted);
}

icaltimetype FromLocalDayNumber(DayNumber value)
{
    const CivilDate d = DecodeDate(value);
    ClockTime c = DecodeTime(value);
    icaltimetype t = icaltime_null_time();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    // The zone stays null (floating); the caller adds the TZID parameter that names the local
    // zone.
    t.is_date = 0;
    return t;
}

icaltimetype LocalToUtc(DayNumber value)
{
    const QDateTime utc = FromDayNumber(value).toUTC();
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

icaltimetype ConvertZone(const ZonedTime &t, icaltimezone *to)
{
    icaltimetype converted = t.time;
    // Whole days, floating times and a null target come back unchanged. Otherwise the result
    // carries the target zone.
    if (converted.is_date || !t.zone || !to)
        return converted;
    converted.zone = nullptr;
    icaltimezone_convert_time(&converted, t.zone, to);
    converted.zone = to;
    return converted;
}

} // namespace vostrel
