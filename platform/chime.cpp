#include "platform/chime.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcChime, "vostrel.chime", QtWarningMsg)

using PlayFunction = void (*)();

// The player module beside the executable, loaded once, at the first chime; it stays
// loaded for the program's life. Without it the chime is silent, as without an audio
// output.
PlayFunction player()
{
    static const PlayFunction play = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/vostrel-chime"));
        auto f = reinterpret_cast<PlayFunction>(module.resolve("vostrelPlayChime"));
        if (!f)
            qCDebug(lcChime) << "no chime player:" << module.errorString();
        return f;
    }();
    return play;
}

} // namespace

void PlayChime()
{
    if (PlayFunction play = player())
        play();
}

} // namespace vostrel
