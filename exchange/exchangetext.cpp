#include "exchange/exchangetext.h"

#include "exchange/recurrence.h"
#include "i18n/texttable.h"

namespace vostrel {

QString ExchangeString(int textBase, ExchangeText n)
{
    return QString::fromStdString(Text(textBase, int(n)));
}

QString SkipReasonText(int textBase, const SkippedItem &item)
{
    ExchangeText n = ExchangeText::NoDate;
    switch (item.reason) {
    case SkipReason::NoDate: n = ExchangeText::NoDate; break;
    case SkipReason::OutOfRange: n = ExchangeText::OutOfRange; break;
    case SkipReason::UnknownZone: n = ExchangeText::UnknownZone; break;
    case SkipReason::Cancelled: n = ExchangeText::Cancelled; break;
    case SkipReason::Unchanged: n = ExchangeText::Unchanged; break;
    case SkipReason::TooManyRepeats: n = ExchangeText::TooManyRepeats; break;
    case SkipReason::NotInRange: n = ExchangeText::NotInRange; break;
    case SkipReason::NotAPlan: n = ExchangeText::NotAPlan; break;
    case SkipReason::DuplicateInFile: n = ExchangeText::DuplicateInFile; break;
    case SkipReason::BadRule: n = ExchangeText::BadRule; break;
    }
    QString text = ExchangeString(textBase, n);
    if (text.contains(QLatin1String("%1")))
        text = text.arg(item.detail);
    return text;
}

QString IcsErrorText(int textBase, IcsError error, const QString &fileName)
{
    switch (error) {
    case IcsError::None:
        return {};
    case IcsError::Unreadable:
        return ExchangeString(textBase, ExchangeText::CannotRead).arg(fileName);
    case IcsError::Binary:
        return ExchangeString(textBase, ExchangeText::Binary).arg(fileName);
    case IcsError::NotCalendar:
        return ExchangeString(textBase, ExchangeText::NotCalendar).arg(fileName);
    case IcsError::CutOff:
        return ExchangeString(textBase, ExchangeText::CutOff).arg(fileName);
    case IcsError::Damaged:
        return ExchangeString(textBase, ExchangeText::Damaged).arg(fileName);
    case IcsError::TooLarge:
        return ExchangeString(textBase, ExchangeText::TooLarge).arg(fileName).arg(kMaxIcsBytes / (1024 * 1024));
    }
    return {};
}

} // namespace vostrel
