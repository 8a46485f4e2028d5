#include "app/accessibility.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/monthkeys.h"
#include "app/monthview.h"
#include "app/spokentext.h"
#include "app/tfvostrel.h"
#include "app/windowsummoner.h"
#include "i18n/texttable.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace vostrel {

namespace {

// Cells whose spoken texts are due, spoken once when control returns to the event loop.
// Filling a cell inserts its plans one at a time, and speaking the whole cell at each
// insertion made a month of 2,800 plans compute some 130,000 entry texts at start.
class SpokenTextQueue : public QObject {
public:
    explicit SpokenTextQueue(TFVostrel &window) : QObject(&window), m_window(window) {}

    void add(CellTree &tree)
    {
        if (!m_pending.contains(&tree))
            m_pending.append(&tree);
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] { speakPending(); }, Qt::QueuedConnection);
    }

private:
    void speakPending()
    {
        m_queued = false;
        const QList<QPointer<CellTree>> trees = std::exchange(m_pending, {});
        for (const QPointer<CellTree> &tree : trees) {
            if (tree)
                SpeakCell(m_window, *tree);
        }
    }

    TFVostrel &m_window;
    QList<QPointer<CellTree>> m_pending;
    bool m_queued = false;
};

} // namespace

void NameMainWindowControls(TFVostrel &w)
{
    const int base = w.TextBase;
    auto name = [](QWidget *control, const QString &text, const QString &description) {
        control->setAccessibleName(text);
        control->setAccessibleDescription(description);
    };
    const QString keysHelp = UiText(base, TextId::CellKeysHelp);
    name(&w, UiText(base, TextId::ApplicationTitle), keysHelp);
    name(w.suiImagePanelMain, UiText(base, TextId::ApplicationTitle), keysHelp);
    name(w.pTop, QString(), QString());
    for (int n = 1; n <= 7; ++n) {
        const QString day = UiText(base, TextIdAfter(TextId::SundayHeader, n - 1));
        name(w.header(n), day, day);
    }
    name(w.suiImagePanelHint, w.lDate->text(), UiText(base, TextId::ShownMonth));
    name(w.lDate, UiText(base, TextId::ShownMonth), w.lDate->text());
    name(w.lRong, w.lRong->text(), w.lRong->text());
    // The keys that do the same as each label.
    name(w.Label4, UiText(base, TextId::PreviousMonth), UiText(base, TextId::PreviousMonth) + QStringLiteral(" (PageUp)"));
    name(w.Label5, UiText(base, TextId::TodaysMonth), UiText(base, TextId::TodaysMonth) + QStringLiteral(" (Home)"));
    name(w.Label3, UiText(base, TextId::NextMonth), UiText(base, TextId::NextMonth) + QStringLiteral(" (PageDown)"));
    name(w.lAdd, UiText(base, TextId::AddPlan), UiText(base, TextId::AddPlan) + QStringLiteral(" (Insert, Ctrl+N)"));
    name(w.Label2, UiText(base, TextId::SelectedTextLabel), UiText(base, TextId::SelectedTextLabel));
    name(w.lQQ, w.lQQ->text(), w.lQQ->text());
    name(w.Label1, w.Label1->text(), w.Label1->text());
    for (int n = 1; n <= 37; ++n)
        SpeakCell(w, *w.cellTree(n));
    w.PmPop->setAccessibleName(UiText(base, TextId::ApplicationTitle));
}

void SpeakCell(const TFVostrel &w, CellTree &tree)
{
    QTreeWidgetItem *day = tree.topLevelItemCount() ? tree.topLevelItem(0) : nullptr;
    if (!day || !IsDayNode(day)) {
        // A cell outside the month shows nothing and says nothing.
        tree.setAccessibleName(QString());
        tree.setAccessibleDescription(QString());
        return;
    }
    const int base = w.TextBase;
    const DayNumber date = DateOf(NodeRecord(day).BeginDate);
    const QString spoken = DaySpokenText(base, date, date == w.today(), day->childCount());
    day->setData(0, Qt::AccessibleTextRole, spoken);
    // A plan's entry says its own text when asked (EntryItem); any other node is told.
    for (int i = 0; i < day->childCount(); ++i) {
        QTreeWidgetItem *node = day->child(i);
        if (!dynamic_cast<EntryItem *>(node))
            node->setData(0, Qt::AccessibleTextRole, EntrySpokenText(base, NodeRecord(node)));
    }
    tree.setAccessibleName(spoken);
    tree.setAccessibleDescription(UiText(base, TextId::CellKeysHelp));
}

void TFVostrel::createKeyboardAccess()
{
    m_keys = new MonthKeys(this);
    m_summoner = new WindowSummoner(this);
    auto *spokenTexts = new SpokenTextQueue(*this);
    for (CellTree *tree : TreeView)
        tree->setSpokenTextUpdater([spokenTexts](CellTree &t) { spokenTexts->add(t); });
    // Today's date in the tray icon's tooltip moves on at midnight.
    auto *tipClock = new QTimer(this);
    tipClock->setObjectName(QStringLiteral("TrayToolTipClock"));
    tipClock->setInterval(60000);
    connect(tipClock, &QTimer::timeout, this, &TFVostrel::refreshTrayToolTip);
    tipClock->start();
}

} // namespace vostrel
