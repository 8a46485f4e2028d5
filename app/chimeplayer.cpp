// The chime's player, built as a module of its own (vostrel-chime beside the program)
// and loaded at the first chime: the audio back end and the libraries it pulls in
// (sound server client, codecs, network) cost start-up time and memory in every run,
// while many runs never chime.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void vostrelPlayChime()
{
    // Asking for an output that is not there would only earn warnings on stderr.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // One effect for the program's life, owned by the application so that it goes
    // before the audio system does. The sound is the program's resource ":/DING".
    static QPointer<QSoundEffect> effect;
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc:/DING")));
    }
    effect->stop();
    effect->play();
}
