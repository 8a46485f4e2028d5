// Dialogs of a window that stays below are shown untied from it; others keep their owner.
#include "app/dialogstacking.h"

#include <QDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace vostrel;

TEST(DialogStacking, OwnerThatStaysBelowIsDropped)
{
    KeepDialogsAboveDesktop();
    KeepDialogsAboveDesktop(); // a second call installs nothing more

    QWidget calendar(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    calendar.show();
    QWidget ordinary;
    ordinary.show();

    struct Case {
        const char *what;
        QWidget *owner;
        bool tiedAfterShow;
    };
    for (const Case &c : {Case{"dialog of the calendar", &calendar, false},
                          Case{"dialog of an ordinary window", &ordinary, true}}) {
        SCOPED_TRACE(c.what);
        QDialog dialog(c.owner);
        dialog.winId();
        ASSERT_EQ(dialog.windowHandle()->transientParent(), c.owner->windowHandle());
        dialog.show();
        EXPECT_EQ(dialog.windowHandle()->transientParent() != nullptr, c.tiedAfterShow);
        dialog.hide();
    }

    // A message box of the calendar too, and the calendar itself keeps its flags.
    QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("x"), QMessageBox::Ok, &calendar);
    box.show();
    EXPECT_EQ(box.windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(calendar.windowFlags() & Qt::WindowStaysOnBottomHint);
}
