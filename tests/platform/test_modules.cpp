// Modules beside the executable, loaded on first use: found from the test's own
// folder (the build's bin/, where the modules are built), and a missing one or a
// missing function reported by name rather than crashing the caller.
#include "platform/modules.h"

#include <gtest/gtest.h>

using namespace vostrel;

TEST(Modules, FindsTheSpreadsheetWriterBesideTheExecutable)
{
    QString error;
    EXPECT_NE(ModuleFunction(QStringLiteral("vostrel-xlsx"), "vostrelWriteWorkbook", &error), nullptr)
        << error.toStdString();
    // Asked again, the loaded module answers the same.
    EXPECT_EQ(ModuleFunction(QStringLiteral("vostrel-xlsx"), "vostrelWriteWorkbook"),
              ModuleFunction(QStringLiteral("vostrel-xlsx"), "vostrelWriteWorkbook"));
}

TEST(Modules, MissingModuleOrFunctionIsNamed)
{
    struct Case {
        const char *file;
        const char *symbol;
        const char *named;
    };
    const Case cases[] = {
        {"vostrel-no-such-module", "vostrelWriteWorkbook", "vostrel-no-such-module"},
        {"vostrel-xlsx", "noSuchFunction", "noSuchFunction"},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(ModuleFunction(QString::fromLatin1(c.file), c.symbol, &error), nullptr) << c.file;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
    }
}
