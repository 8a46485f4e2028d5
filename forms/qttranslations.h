#pragma once
// Qt's own texts (the colour, font and file dialogs, the standard buttons) in the
// interface language chosen in dbset.ini, not in the system's language.

class QString;

namespace vostrel {

// The Qt locale name of an interface language ("zh_CN", "zh_TW", "ja"); empty for
// English, Qt's own language, and for an unknown text base.
QString QtLanguageOf(int textBase);

// Installs Qt's translations for the language of textBase in place of any installed
// before; English removes them. False when the language has translations but none
// could be loaded (qt6-translations-l10n missing).
bool LoadQtTranslations(int textBase);

} // namespace vostrel
