// The chime: the compiled-in sound has the format the program promises, and playing
// it where there may be no audio device at all is quiet and harmless.

#include "platform/chime.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QSoundEffect>
#include <QtEndian>
#include <QtTest>

class TestChime : public QObject {
    Q_OBJECT
private slots:
    void resourceIsStereo16BitPcmAt22050();
    void playingWithoutAudioDeviceIsQuiet();
    void soundEffectLoadsTheResource();
    void playerModuleIsBesideTheExecutable();
};

void TestChime::resourceIsStereo16BitPcmAt22050()
{
    QFile f(QStringLiteral(":/DING"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    QVERIFY(wav.size() > 44);
    const auto *b = reinterpret_cast<const uchar *>(wav.constData());
    QCOMPARE(wav.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(b + 20), quint16(1));  // PCM
    QCOMPARE(qFromLittleEndian<quint16>(b + 22), quint16(2));
    QCOMPARE(qFromLittleEndian<quint32>(b + 24), quint32(22050));
    QCOMPARE(qFromLittleEndian<quint16>(b + 34), quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const quint32 bytes = qFromLittleEndian<quint32>(b + 40);
    QCOMPARE(qsizetype(bytes) + 44, wav.size());
    const double seconds = bytes / (22050.0 * 4);
    QVERIFY2(seconds > 0.85 && seconds < 1.0, qPrintable(QString::number(seconds)));
}

void TestChime::soundEffectLoadsTheResource()
{
    QSoundEffect effect;
    effect.setSource(QUrl(QStringLiteral("qrc:/DING")));
    QTRY_COMPARE(effect.status(), QSoundEffect::Ready);
}

namespace {
QStringList g_messages;
void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The audio back end says once per process that it found no sound server; that
    // line is its own and not an error of ours.
    if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith(QLatin1String("PulseAudioService")))
        g_messages << text;
}
} // namespace

void TestChime::playingWithoutAudioDeviceIsQuiet()
{
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    // Three notices in a row restart the chime three times.
    vostrel::PlayChime();
    vostrel::PlayChime();
    vostrel::PlayChime();
    QTest::qWait(300);
    qInstallMessageHandler(previous);
    QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);  // no message box either
}

void TestChime::playerModuleIsBesideTheExecutable()
{
    // The build puts the module where the program looks for it (and the install puts
    // it beside the installed executable); without it every chime would be silent.
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/vostrel-chime"));
    QVERIFY2(module.resolve("vostrelPlayChime"), qPrintable(module.errorString()));
}

QTEST_MAIN(TestChime)
#include "test_chime.moc"
