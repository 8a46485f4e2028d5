// GoogleTest entry for tests of widgets: a QApplication on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no stacking, opacity or shapes; it says so each time.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (!msg.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%d: %s\n", int(type), qPrintable(msg));
    });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
