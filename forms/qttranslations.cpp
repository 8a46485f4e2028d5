#include "forms/qttranslations.h"

#include "i18n/texttable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <memory>

namespace vostrel {

namespace {

std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtLanguageOf(int textBase)
{
    switch (textBase) {
    case kTextBaseSimplifiedChinese:
        return QStringLiteral("zh_CN");
    case kTextBaseTraditionalChinese:
        return QStringLiteral("zh_TW");
    case kTextBaseJapanese:
        return QStringLiteral("ja");
    default:
        return QString();
    }
}

bool LoadQtTranslations(int textBase)
{
    std::unique_ptr<QTranslator> &current = installed();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QString language = QtLanguageOf(textBase);
    if (language.isEmpty())
        return true;
    // "qt_<language>" gathers the catalogues of every Qt module the package ships
    // (qtbase_<language> holds the dialogs and buttons).
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qt_") + language, folder)
        && !translator->load(QStringLiteral("qtbase_") + language, folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace vostrel
