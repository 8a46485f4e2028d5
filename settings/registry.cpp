#include "settings/registry.h"

#include "platform/valuestore.h"
#include "settings/apperror.h"

namespace vostrel {

QString RegReadString(const QString &valueName, const QString &keyPath)
{
    const StoreValue v = ReadStoreValue(keyPath, valueName);
    if (v.kind == StoreValue::Kind::OtherType)
        throw AppError(QStringLiteral("Invalid data type for '%1'").arg(valueName));
    return v.text;
}

void RegWriteString(const QString &valueName, const QString &text, const QString &keyPath)
{
    WriteStoreString(keyPath, valueName, text);
}

} // namespace vostrel
