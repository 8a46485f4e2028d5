/*
 * Parses a settings integer text by hand. TryStrToInt skips leading blanks, reads a sign and a
 * hexadecimal prefix, and adds up the digits from hexDigit in a 64-bit magnitude. It then
 * range-checks that magnitude for the chosen base. StrToInt wraps it and throws AppError on
 * failure.
 */
#include "settings/intconvert.h"

#include "settings/apperror.h"

#include <cstdint>

namespace vostrel {

namespace {

// Gives -1 for a non-hex character; the decimal path refuses digits above 9 separately.
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

bool TryStrToInt(const QString &text, int &value)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    bool hex = false;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    } else if (i < n && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        hex = true;
        ++i;
    }
    // A sign or prefix with nothing after it, or an empty text, is refused.
    if (i >= n)
        return false;
    std::uint64_t magnitude = 0;
    // Any trailing blank fails here too, since a blank is not a digit.
    for (; i < n; ++i) {
        const int d = hexDigit(text.at(i));
        if (d < 0 || (!hex && d > 9))
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(d);
        // The check runs after each digit, so the 64-bit sum never overflows.
        if (magnitude > 0xFFFFFFFFu)
            return false;
    }
    if (hex) {
        const auto bits = static_cast<std::uint32_t>(magnitude);
        // The negation wraps in 32 bits, so "-$1" gives 0xFFFFFFFF, which is -1.
        value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    // This accepts "-2147483648" but refuses "2147483648".
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return false;
    value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                      : static_cast<std::int64_t>(magnitude));
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace vostrel
