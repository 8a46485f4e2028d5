#include "app/chime.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace vostrel {

namespace {

std::function<void()> &replacement()
{
    static std::function<void()> player;
    return player;
}

void playResource()
{
    // Asking for an output that is not there would only earn warnings on stderr.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // One effect for the program's life, owned by the application so that it goes
    // before the audio system does.
    static QPointer<QSoundEffect> effect;
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc:/DING")));
    }
    effect->stop();
    effect->play();
}

} // namespace

void PlayChime()
{
    if (replacement())
        replacement()();
    else
        playResource();
}

void SetChimePlayer(std::function<void()> player)
{
    replacement() = std::move(player);
}

} // namespace vostrel
