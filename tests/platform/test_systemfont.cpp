#include "platform/systemfont.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

using namespace vostrel;

// ctest runs this with LANG=zh_CN.UTF-8: the default face must then be one that
// writes Chinese, as the system's associated font would be (the CJK fonts are a
// dependency of the program).
TEST(SystemFont, DefaultFaceSuitsTheLanguage)
{
    const QString name = SystemDefaultFontName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(name)) << name.toStdString();
}

TEST(SystemFont, NoFontsGiveNoName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
            + QFile::encodeName(dir.filePath(QStringLiteral("cache"))) + "</cachedir></fontconfig>\n");
    f.close();
    const QByteArray saved = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
    const QString name = SystemDefaultFontName();
    if (saved.isEmpty())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", saved);
    EXPECT_EQ(name, QString());
}
