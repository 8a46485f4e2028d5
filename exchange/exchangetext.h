#pragma once
// The texts of the outcomes of moving plans in and out (reasons for skipping, errors
// of a file) in a language.

#include "exchange/icsdocument.h"
#include "exchange/importitems.h"
#include "i18n/texttable.h"

#include <QString>

namespace vostrel {


// A text of the language textBase.
QString ExchangeString(int textBase, TextId id);

// Why an item was skipped, its detail filled in.
QString SkipReasonText(int textBase, const SkippedItem &item);

// What is wrong with a file, naming it.
QString IcsErrorText(int textBase, IcsError error, const QString &fileName);

} // namespace vostrel
