// Fuzz target for the import: any bytes as an iCalendar file, checked, read into
// plans (repeating items expanded) and planned against an empty calendar. An odd
// first byte wraps the rest in a calendar and an event, so that mutations reach the
// reading of items as well as the checking of the file.
#include "exchange/icsdocument.h"
#include "exchange/importplanner.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] & 1) {
        bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:f@z\r\nDTSTART:20240305T100000Z\r\n" + bytes
            + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    }
    const IcsDocument document = IcsDocument::Parse(bytes);
    if (document.error() != IcsError::None)
        return 0;
    const OccurrenceRange range{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};
    const IncomingItems items = document.items(range);
    const ImportPlan plan = PlanImport(items, {}, QStringLiteral("0123456789ab"));
    // Every plan read is new against an empty calendar, within the years plans may have.
    if (plan.newCount() != int(items.plans.size()))
        __builtin_trap();
    for (const PlanRecord &p : plan.inserts)
        if (p.TheYear < kFirstPlanYear || p.TheYear > kLastPlanYear || p.Title.text().toUtf8().size() > 255)
            __builtin_trap();
    return 0;
}
