#pragma once
// The numbers of the texts that moving plans in and out shows, and the texts of its
// outcomes (reasons for skipping, errors of a file) in a language.

#include "exchange/icsdocument.h"
#include "exchange/importitems.h"

#include <QString>

namespace vostrel {

enum class ExchangeText : int {
    ImportMenu = 67,
    ExportMenu = 68,
    TaskListButton = 69,
    SummaryCaption = 70,
    NewCount = 71,
    UpdatedCount = 72,
    SkippedCount = 73,
    ReasonColumn = 74,
    ImportButton = 75,
    CancelButton = 76,
    RangeLabel = 77,
    NoDate = 78,
    OutOfRange = 79,
    UnknownZone = 80,
    Cancelled = 81,
    Unchanged = 82,
    TooManyRepeats = 83,
    NotInRange = 84,
    NotAPlan = 85,
    DuplicateInFile = 86,
    BadRule = 87,
    CannotRead = 88,
    NotCalendar = 89,
    CutOff = 90,
    TooLarge = 91,
    CannotWrite = 92,
    Exported = 93,
    SaveSpreadsheet = 94,
    FileFilter = 95,
    Binary = 96,
    CalendarChanged = 97,
    Damaged = 98,
};

// Text of the language textBase.
QString ExchangeString(int textBase, ExchangeText n);

// Why an item was skipped, its detail filled in.
QString SkipReasonText(int textBase, const SkippedItem &item);

// What is wrong with a file, naming it.
QString IcsErrorText(int textBase, IcsError error, const QString &fileName);

} // namespace vostrel
