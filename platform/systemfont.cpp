#include "platform/systemfont.h"

#include <fontconfig/fontconfig.h>

namespace vostrel {

QString SystemDefaultFontName()
{
    FcConfig *config = FcInitLoadConfigAndFonts();
    if (!config)
        return {};
    QString name;
    // The substitutions take the language from the locale, so a Chinese desktop gets
    // its Chinese face, as the script's associated font would be.
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern *match = FcFontMatch(config, pattern, &result);
        FcChar8 *family = nullptr;
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
            name = QString::fromUtf8(reinterpret_cast<const char *>(family));
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return name;
}

} // namespace vostrel
