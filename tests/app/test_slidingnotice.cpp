// The sliding notice: where it ends up, how it slides, that it hides itself after its
// stay and that nothing the user does to it hides it early.

#include "app/slidingnotice.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using vostrel::SlidingNotice;

class TestSlidingNotice : public QObject {
    Q_OBJECT
private slots:
    void designedDefaults();
    void slidesUpIntoPlaceThenHides();
    void autoPositionIsBottomRightOfWorkArea();
    void clickDoesNotHide();
    void showAgainRestartsTheSlide();
    void oneShotNoticeDeletesItself();
    void titleIsDrawnInNavy();
    void neverTakesFocusNorShowsInTaskBar();
    void tallerNoticeGrowsUpwardsAndKeepsItsButtons();
};

void TestSlidingNotice::designedDefaults()
{
    SlidingNotice n;
    QCOMPARE(n.AnimateTime, 400);
    QCOMPARE(n.StayTime, 2000);
    QVERIFY(n.AutoPosition);
    QCOMPARE(n.TitleColor, QColor(0, 0, 0x80));
    QCOMPARE(n.MessageColor, QColor(0, 0, 0x80));
    QVERIFY(!n.DeleteWhenHidden);
    QCOMPARE(n.phase(), SlidingNotice::Phase::Hidden);
    QVERIFY(!n.isVisible());
}

void TestSlidingNotice::slidesUpIntoPlaceThenHides()
{
    SlidingNotice n;
    n.AutoPosition = false;
    n.PositionX = 300;
    n.PositionY = 200;
    n.AnimateTime = 150;
    n.StayTime = 100;
    QSignalSpy hidden(&n, &SlidingNotice::hidden);
    const QSize full = SlidingNotice::noticeSize();

    n.Show();
    QVERIFY(n.isVisible());
    QCOMPARE(n.phase(), SlidingNotice::Phase::SlidingIn);
    // It starts as a sliver on the bottom edge of its final place.
    QCOMPARE(n.geometry(), QRect(300, 200 + full.height() - 1, full.width(), 1));

    int lowestTop = n.y();
    bool climbed = true;
    while (n.phase() == SlidingNotice::Phase::SlidingIn) {
        QTest::qWait(10);
        climbed = climbed && n.y() <= lowestTop;
        lowestTop = n.y();
        QCOMPARE(n.geometry().bottom(), 200 + full.height() - 1);
    }
    QVERIFY(climbed);
    QCOMPARE(n.phase(), SlidingNotice::Phase::Staying);
    QCOMPARE(n.geometry(), QRect(QPoint(300, 200), full));
    QVERIFY(n.isVisible());
    QCOMPARE(hidden.count(), 0);

    QTRY_COMPARE(n.phase(), SlidingNotice::Phase::Hidden);
    QVERIFY(!n.isVisible());
    QCOMPARE(hidden.count(), 1);
}

void TestSlidingNotice::autoPositionIsBottomRightOfWorkArea()
{
    SlidingNotice n;
    n.PositionX = 5;  // ignored while AutoPosition is on
    n.PositionY = 5;
    n.AnimateTime = 0;
    n.StayTime = 10000;
    n.Show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(n.geometry().bottomRight(), area.bottomRight());
    QCOMPARE(n.size(), SlidingNotice::noticeSize());
}

void TestSlidingNotice::clickDoesNotHide()
{
    SlidingNotice n;
    n.AnimateTime = 0;
    n.StayTime = 10000;
    n.Show();
    QTest::mouseClick(&n, Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseDClick(&n, Qt::LeftButton, {}, QPoint(20, 40));
    QTest::mouseClick(&n, Qt::RightButton, {}, QPoint(20, 40));
    QTest::qWait(20);
    QVERIFY(n.isVisible());
    QCOMPARE(n.phase(), SlidingNotice::Phase::Staying);
}

void TestSlidingNotice::showAgainRestartsTheSlide()
{
    SlidingNotice n;
    n.AnimateTime = 0;
    n.StayTime = 10000;
    n.Show();
    QCOMPARE(n.phase(), SlidingNotice::Phase::Staying);
    n.AnimateTime = 10000;
    n.Show();
    QCOMPARE(n.phase(), SlidingNotice::Phase::SlidingIn);
    QCOMPARE(n.height(), 1);
}

void TestSlidingNotice::oneShotNoticeDeletesItself()
{
    QPointer<SlidingNotice> once = new SlidingNotice;
    once->DeleteWhenHidden = true;
    QPointer<SlidingNotice> kept = new SlidingNotice;
    for (SlidingNotice *n : {once.data(), kept.data()}) {
        n->AnimateTime = 20;
        n->StayTime = 20;
        n->Show();
    }
    QTRY_VERIFY(once.isNull());
    QVERIFY(!kept.isNull());
    QCOMPARE(kept->phase(), SlidingNotice::Phase::Hidden);
    delete kept;
}

namespace {

int navyPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() < 60 && c.green() < 60 && c.blue() > 90 ? 1 : 0;
        }
    return count;
}

} // namespace

void TestSlidingNotice::titleIsDrawnInNavy()
{
    SlidingNotice n;
    n.AnimateTime = 0;
    n.StayTime = 10000;
    n.Show();
    const QRect titleBand(4, 3, 150, 16);
    const QRect messageArea(4, 30, 170, 70);
    QCOMPARE(navyPixels(n.grab().toImage(), titleBand), 0);
    QCOMPARE(navyPixels(n.grab().toImage(), messageArea), 0);

    n.Title = QStringLiteral("2024-03-05 14:30:00");
    n.MessageText = QStringLiteral("Dentist");
    n.update();
    const QImage image = n.grab().toImage();
    QVERIFY(navyPixels(image, titleBand) > 20);
    QVERIFY(navyPixels(image, messageArea) > 20);
}

void TestSlidingNotice::neverTakesFocusNorShowsInTaskBar()
{
    SlidingNotice n;
    const Qt::WindowFlags f = n.windowFlags();
    QCOMPARE(f & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(f & Qt::FramelessWindowHint);
    QVERIFY(f & Qt::WindowStaysOnTopHint);
    QVERIFY(f & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(n.testAttribute(Qt::WA_ShowWithoutActivating));
    n.AnimateTime = 0;
    n.Show();
    QVERIFY(!n.isActiveWindow());
}

void TestSlidingNotice::tallerNoticeGrowsUpwardsAndKeepsItsButtons()
{
    SlidingNotice n;
    n.AutoPosition = false;
    n.PositionX = 300;
    n.PositionY = 200;
    n.AnimateTime = 0;
    n.StayTime = 10000;
    n.MessageText = QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix");
    n.SnoozeText = QStringLiteral("Snooze");
    n.OpenText = QStringLiteral("Open");
    QSignalSpy opened(&n, &SlidingNotice::openClicked);
    QSignalSpy snoozed(&n, &SlidingNotice::snoozeClicked);
    n.Show();
    const int designed = SlidingNotice::noticeSize().height();
    QVERIFY(n.height() > designed);
    // The bottom edge of a notice of the designed size at the same place.
    QCOMPARE(n.geometry().bottom(), 200 + designed - 1);
    QCOMPARE(n.x(), 300);

    // Both buttons on the bottom row, open left of snooze, apart.
    const QRect open = n.openButtonRect();
    const QRect snooze = n.snoozeButtonRect();
    QVERIFY(!open.isEmpty() && !snooze.isEmpty());
    QCOMPARE(open.bottom(), snooze.bottom());
    QVERIFY(open.right() < snooze.left());
    QVERIFY(open.left() >= 0 && snooze.right() < n.width());
    QVERIFY(n.messageRect().bottom() < open.top());
    QTest::mouseClick(&n, Qt::LeftButton, {}, open.center());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(snoozed.count(), 0);
    QVERIFY(!n.isVisible());
}

QTEST_MAIN(TestSlidingNotice)
#include "test_slidingnotice.moc"
