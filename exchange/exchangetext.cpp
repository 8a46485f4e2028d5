/*
 * Turns the outcomes of moving plans in and out into text in the language chosen by textBase. A
 * skip reason maps onto its own text, and that text's %1 takes the item's detail. Each file
 * error's text takes the file name.
 */
#include "exchange/exchangetext.h"

#include "exchange/recurrence.h"
#include "i18n/texttable.h"

namespace vostrel {

QString ExchangeString(int textBase, TextId id)
{
    return QString::fromStdString(Text(textBase, id));
}

QString SkipReasonText(int textBase, const SkippedItem &item)
{
    // Every reason has its own case below; the first value only keeps n set if reason holds a
    // value none of them names.
    TextId n = TextId::SkipNoDate;
    switch (item.reason) {
    case SkipReason::NoDate: n = TextId::SkipNoDate; break;
    case SkipReason::OutOfRange: n = TextId::SkipOutOfRange; break;
    case SkipReason::UnknownZone: n = TextId::SkipUnknownZone; break;
    case SkipReason::Cancelled: n = TextId::SkipCancelled; break;
    case SkipReason::Unchanged: n = TextId::SkipUnchanged; break;
    case SkipReason::TooManyRepeats: n = TextId::SkipTooManyRepeats; break;
    case SkipReason::NotInRange: n = TextId::SkipNotInRange; break;
    case SkipReason::NotAPlan: n = TextId::SkipNotAPlan; break;
    case SkipReason::DuplicateInFile: n = TextId::SkipDuplicate; break;
    case SkipReason::BadRule: n = TextId::SkipBadRule; break;
    }
    QString text = ExchangeString(textBase, n);
    // The detail, such as a zone name or an occurrence limit, is filled in only where the text has
    // a %1 for it.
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
        return ExchangeString(textBase, TextId::FileUnreadable).arg(fileName);
    case IcsError::Binary:
        return ExchangeString(textBase, TextId::FileBinary).arg(fileName);
    case IcsError::NotCalendar:
        return ExchangeString(textBase, TextId::FileNotCalendar).arg(fileName);
    case IcsError::CutOff:
        return ExchangeString(textBase, TextId::FileCutOff).arg(fileName);
    case IcsError::Damaged:
        return ExchangeString(textBase, TextId::FileDamaged).arg(fileName);
    case IcsError::TooLarge:
        // The size limit is shown in mebibytes: 64 * 1024 * 1024 / (1024 * 1024) gives 64 for %2.
        return ExchangeString(textBase, TextId::FileTooLarge).arg(fileName).arg(kMaxIcsBytes / (1024 * 1024));
    }
    return {};
}

} // namespace vostrel
