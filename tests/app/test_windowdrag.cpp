// The drag part of the main window without the window: a plain widget and a timer
// stand in for the window and its Timer1.
#include "app/windowdrag.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

class WindowDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(5000);
        m_window.move(100, 200);
    }
    QWidget m_window;
    QTimer m_timer;
    WindowDrag m_drag{m_window, m_timer};
};

} // namespace

TEST_F(WindowDragTest, TheWindowFollowsTheDistanceFromThePress)
{
    // Each row: a move in the pressed control's coordinates and the window's place
    // after it. The press was at (10, 10); every move counts from there.
    struct Row {
        QPoint at;
        QPoint window;
    };
    const Row rows[] = {
        {{30, 25}, {120, 215}},
        {{10, 10}, {120, 215}}, // back at the press point: no move
        {{0, 0}, {110, 205}},
        {{-40, 60}, {60, 255}},
    };
    m_drag.press({10, 10});
    EXPECT_TRUE(m_drag.active());
    EXPECT_EQ(m_drag.start(), QPoint(10, 10));
    for (const Row &r : rows) {
        m_drag.move(r.at);
        EXPECT_EQ(m_window.pos(), r.window) << r.at.x() << "," << r.at.y();
    }
    EXPECT_TRUE(m_drag.end());
    EXPECT_FALSE(m_drag.active());
    m_drag.move({500, 500});
    EXPECT_EQ(m_window.pos(), QPoint(60, 255)) << "no move once the drag ended";
    EXPECT_FALSE(m_drag.end()) << "nothing to end a second time";
}

TEST_F(WindowDragTest, TheTimerBelongsToThePressThatStartedIt)
{
    m_drag.press({1, 1});
    ASSERT_TRUE(m_timer.isActive());
    EXPECT_EQ(m_timer.timerType(), Qt::PreciseTimer);
    m_drag.end();
    EXPECT_TRUE(m_timer.isActive()) << "a release leaves the timer running";
    const int left = m_timer.remainingTime();
    m_drag.press({2, 2});
    EXPECT_LE(m_timer.remainingTime(), left) << "a second press does not restart it";
    EXPECT_EQ(m_drag.start(), QPoint(2, 2)) << "but the drag starts anew from it";

    m_drag.expire();
    EXPECT_FALSE(m_drag.active());
    EXPECT_FALSE(m_timer.isActive());
    m_drag.move({50, 50});
    EXPECT_EQ(m_window.pos(), QPoint(100, 200));
}
