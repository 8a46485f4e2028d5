#include "platform/systemfont.h"

#include <fontconfig/fontconfig.h>

namespace vostrel {

QString SystemDefaultFontName()
{
    // The process's own configuration, which Qt's font database loads as well: a
    // private one would parse the configuration files and scan the fonts a second time.
    if (!FcInit())
        return {};
    FcConfig *config = FcConfigGetCurrent();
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
    return name;
}

} // namespace vostrel
