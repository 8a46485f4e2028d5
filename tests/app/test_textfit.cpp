// Every window of the program, opened as its command opens it, in each of the four
// languages at the default window font and at a 12-point one: no label, button, check
// box, drop-down list, picker or list column may have less room than its text needs.
#include "tests/app/monthfixture.h"
#include "tests/app/textfit.h"

#include "settings/settingkeys.h"
#include "app/planediting.h"
#include "app/remindercenter.h"
#include "app/slidingnotice.h"
#include "platform/systemfont.h"
#include "forms/tfcolor.h"
#include "forms/tflogin.h"
#include "forms/tfplan.h"
#include "forms/tfplanprint.h"
#include "forms/tfquery.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vostrel;
using namespace vostrel::test;

namespace {

struct FitCase {
    int textBase;
    int pointSize; // 0: the default window font
};

std::string CaseName(const ::testing::TestParamInfo<FitCase> &info)
{
    const char *language = info.param.textBase == 10000 ? "zh_CN"
        : info.param.textBase == 20000                  ? "en"
        : info.param.textBase == 30000                  ? "zh_TW"
                                                        : "ja";
    return std::string(language) + (info.param.pointSize ? "_" + std::to_string(info.param.pointSize) + "pt" : "_default");
}

// Runs act on the modal dialog of type T once a command has opened it.
template<typename T>
void WhenModal(std::function<void(T &)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}

template<typename T>
T *TopLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

// What a notice draws in its title band and message area must fit there.
QStringList NoticeProblems(const SlidingNotice &notice)
{
    QStringList problems;
    const QFontMetrics title(notice.TitleFont);
    const QRect titleRect = notice.titleRect();
    if (title.horizontalAdvance(notice.Title) > titleRect.width() || title.height() > titleRect.height())
        problems << QStringLiteral("notice title \"%1\" needs %2x%3 in %4")
                        .arg(notice.Title)
                        .arg(title.horizontalAdvance(notice.Title))
                        .arg(title.height())
                        .arg(SizeText(titleRect.size()));
    const QFontMetrics message(notice.MessageFont);
    const QRect area = notice.messageRect();
    QString text = notice.MessageText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QRect needed = message.boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, text);
    if (needed.width() > area.width() || needed.height() > area.height())
        problems << QStringLiteral("notice message \"%1\" needs %2 in %3")
                        .arg(text, SizeText(needed.size()), SizeText(area.size()));
    return problems;
}

class TextFit : public MonthFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        const QDate today = QDate::currentDate();
        setToday(today.year(), today.month(), today.day());
    }
    void TearDown() override
    {
        // Windows the commands left open; one may take another with it.
        QList<QPointer<QWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFPlanPrint *>(w) || qobject_cast<TFPlan *>(w))
                open << w;
        }
        for (const QPointer<QWidget> &w : open)
            delete w.data();
        m_settings.reset();
        MonthFixture::TearDown();
    }

    void check(QWidget *window, const char *what)
    {
        QApplication::processEvents();
        const QStringList problems = TextsThatDoNotFit(window);
        for (const QString &p : problems)
            ADD_FAILURE() << what << ": " << p.toStdString();
        m_checked << QString::fromLatin1(what);
    }

    // Plans of today, in every status, for the task list and the editor.
    void storePlans()
    {
        const QDate d = QDate::currentDate();
        const char *titles[] = {"Meeting", "写报告", "晨跑"};
        for (int status = 0; status < 3; ++status) {
            PlanRecord r = plan(d.year(), d.month(), d.day(), QString::fromUtf8(titles[status]), status, status, 8 + 6 * status, 26);
            r.TheCell = m_window->FirstWeekdayOfMonth(r.BeginDate) + r.TheDay - 1;
            InsertPlan(r);
            ASSERT_GT(r.ID, 0);
            m_plans.push_back(r);
        }
    }

    std::unique_ptr<TFColor> m_settings;
    std::vector<PlanRecord> m_plans;
    QStringList m_checked;
};

} // namespace

TEST_P(TextFit, EveryWindow)
{
    const FitCase c = GetParam();
    writeIni(c.textBase);
    if (c.pointSize)
        keys::FormFont.write(QFont(SystemDefaultFontName(), c.pointSize));
    TFVostrel &w = start();
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
    m_settings = CreateSettingsDialog(w);
    storePlans();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The main window at its default size and at its designed size.
    w.RebuildMonth(w.today());
    check(&w, "main window 317x291");
    w.resize(736, 580);
    w.RebuildMonth(w.today());
    check(&w, "main window 736x580");

    // The start-up notice, and a reminder.
    for (const QString &p : NoticeProblems(*w.suiMSNPopForm1))
        ADD_FAILURE() << "start-up notice: " << p.toStdString();
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    w.ShowReminderNotice(0, DateTimeToStr(m_plans[0].BeginDate), m_plans[0].Title.text());
    int reminders = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *reminder = qobject_cast<SlidingNotice *>(top);
        if (!reminder || before.contains(top))
            continue;
        ++reminders;
        for (const QString &p : NoticeProblems(*reminder))
            ADD_FAILURE() << "reminder notice: " << p.toStdString();
    }
    EXPECT_EQ(reminders, 1);

    // The summary of missed reminders, and the task list its button opens.
    ReminderSettings own = w.reminders()->service().settings();
    own.style = NoticeStyle::OwnNotice;
    w.reminders()->service().setSettings(own);
    ReminderBatch batch;
    batch.missed = m_plans;
    for (int k = 0; k < 5; ++k) {
        PlanRecord later = m_plans.back();
        later.ID += 100 + k;
        later.BeginDate += (k + 1) / 1440.0;
        later.Title = QStringLiteral("Quarterly planning review with the whole team %1").arg(k);
        batch.missed.push_back(later);
    }
    const QList<QWidget *> beforeSummary = QApplication::topLevelWidgets();
    emit w.reminders()->service().due(batch);
    SlidingNotice *summary = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *n = qobject_cast<SlidingNotice *>(top); n && !beforeSummary.contains(top))
            summary = n;
    }
    ASSERT_NE(summary, nullptr);
    for (const QString &p : NoticeProblems(*summary))
        ADD_FAILURE() << "summary notice: " << p.toStdString();
    const QRect open = summary->openButtonRect();
    EXPECT_LE(QFontMetrics(summary->MessageFont).horizontalAdvance(summary->OpenText) + 6, open.width())
        << summary->OpenText.toStdString();
    summary->setGeometry(QRect(summary->finalPosition(), summary->contentSize()));
    QTest::mouseClick(summary, Qt::LeftButton, {}, open.center());
    QPointer<TFPlanPrint> missedList = TopLevel<TFPlanPrint>();
    ASSERT_FALSE(missedList.isNull());
    EXPECT_EQ(missedList->LVUsers->topLevelItemCount(), 3); // the five made up here are not stored
    check(missedList, "missed reminders' task list");
    delete missedList.data();

    // Set date.
    WhenModal<TFLogin>([this](TFLogin &d) {
        check(&d, "set date");
        d.reject();
    });
    w.N8->trigger();

    // The add dialog, and the editor of a stored plan.
    w.editing().RunAddDialog = [this](TFPlan &e) {
        e.show();
        check(&e, "plan editor (new)");
        e.reject();
    };
    w.N2->trigger();
    w.OpenPlanEditor(m_plans[1]);
    if (TFPlan *editor = TopLevel<TFPlan>())
        check(editor, "plan editor (stored)");
    else
        ADD_FAILURE() << "no editor of the stored plan";

    // Query, then the task list it opens.
    WhenModal<TFQuery>([this](TFQuery &d) {
        check(&d, "query");
        d.accept();
    });
    w.N17->trigger();
    TFPlanPrint *list = TopLevel<TFPlanPrint>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->LVUsers->topLevelItemCount(), 3);
    check(list, "task list");

    // The colour and font dialog.
    WhenModal<TFColor>([this](TFColor &d) {
        check(&d, "colour and font dialog");
        d.reject();
    });
    w.N11->trigger();

    EXPECT_EQ(m_checked.size(), 9) << m_checked.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FourLanguagesTwoFonts, TextFit,
                         ::testing::Values(FitCase{10000, 0}, FitCase{20000, 0}, FitCase{30000, 0},
                                           FitCase{40000, 0}, FitCase{10000, 12}, FitCase{20000, 12},
                                           FitCase{30000, 12}, FitCase{40000, 12}),
                         CaseName);
