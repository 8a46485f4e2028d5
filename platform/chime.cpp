#include "platform/chime.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace vostrel {

void PlayChime()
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

} // namespace vostrel
