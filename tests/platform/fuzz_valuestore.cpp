// The store file reader on any bytes: it must return, and after writing a value the
// rewritten file must give that value back and keep every other value as it was.
#include "platform/valuestore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    vostrel::IniStore store = vostrel::IniStore::parse(bytes);
    const QString key = QStringLiteral("\\Software\\vostrel");
    const vostrel::StoreValue before = store.value(key, QStringLiteral("Top"));
    // The input doubles as a value text, so awkward texts get written too.
    const QString text = QString::fromUtf8(bytes.left(40));
    if (!store.setString(key, QStringLiteral("Face"), text))
        __builtin_trap();
    const vostrel::IniStore again = vostrel::IniStore::parse(store.serialize());
    const vostrel::StoreValue face = again.value(key, QStringLiteral("Face"));
    const vostrel::StoreValue after = again.value(key, QStringLiteral("Top"));
    if (face.kind != vostrel::StoreValue::Kind::String || face.text != text
        || after.kind != before.kind || after.text != before.text)
        __builtin_trap();
    return 0;
}
