#include "settings/settingkeys.h"

#include "settings/fonttext.h"
#include "settings/intconvert.h"
#include "settings/registry.h"

namespace vostrel {

namespace {

QString readSetting(const char *name)
{
    return RegReadString(QLatin1String(name), QLatin1String(SettingsKey));
}

void writeSetting(const char *name, const QString &text)
{
    RegWriteString(QLatin1String(name), text, QLatin1String(SettingsKey));
}

} // namespace

ColorValue ReadColorSetting(const QString &valueName, ColorValue defaultColor)
{
    const QString text = RegReadString(valueName, QLatin1String(SettingsKey));
    return text.isEmpty() ? defaultColor : StringToColor(text);
}

QFont &ReadFontSetting(const QString &valueName, QFont &font)
{
    const QString text = RegReadString(valueName, QLatin1String(SettingsKey));
    if (!text.isEmpty())
        TextToFont(text, font, false);
    return font;
}

bool FlagKey::read() const
{
    const QString text = readSetting(name);
    return defaultOn ? text != QLatin1String("0") : text == QLatin1String("1");
}

void FlagKey::write(bool on) const
{
    writeSetting(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IntKey::readText() const { return readSetting(name); }

int IntKey::read() const
{
    const QString text = readText();
    return text.isEmpty() ? defaultValue : StrToInt(text);
}

void IntKey::write(int value) const { writeSetting(name, QString::number(value)); }

ColorValue ColorKey::read() const
{
    return ReadColorSetting(QLatin1String(name), defaultValue);
}

void ColorKey::write(ColorValue value) const { writeSetting(name, ColorToString(value)); }

QFont &FontKey::read(QFont &font) const { return ReadFontSetting(QLatin1String(name), font); }

void FontKey::write(const QFont &font) const { writeSetting(name, FontToText(font, false)); }

QString TextKey::read() const
{
    const QString text = TruncateUtf8(readSetting(name), maxBytes);
    return text.isEmpty() ? QString::fromUtf8(defaultValue) : text;
}

void TextKey::write(const QString &value) const
{
    writeSetting(name, TruncateUtf8(value, maxBytes));
}

QString TruncateUtf8(const QString &text, int maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is one character of four bytes.
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size()
                && text.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
        const int charBytes = text.mid(i, len).toUtf8().size();
        if (bytes + charBytes > maxBytes)
            break;
        out += text.mid(i, len);
        bytes += charBytes;
        i += len;
    }
    return out;
}

} // namespace vostrel
