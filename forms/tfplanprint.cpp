#include "forms/tfplanprint.h"

#include "exchange/exchangetext.h"
#include "forms/errorboundary.h"
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "forms/icsflow.h"
#include "forms/xlsxexport.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/planchanges.h"
#include "storage/planoccurrences.h"
#include "web/bannerlink.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vostrel {

namespace {

// Columns as designed: the date 120 and the text 200 pixels, the status at the
// list's default. A column grows to its texts; the text column no further than twice
// its designed width, beyond which a long plan text ends in an ellipsis.
constexpr int kDesignedColumnWidths[] = {120, 200, 0};
constexpr int kWidestTextColumn = 400;

char FoldByte(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

} // namespace

QString StatusText(int textBase, int status)
{
    switch (status) {
    case 2:
        return UiText(textBase, TextId::StatusDone);
    case 1:
        return UiText(textBase, TextId::StatusInProgress);
    default:
        return UiText(textBase, TextId::StatusToDo);
    }
}

bool MatchesFilter(const QueryFilter &filter, const PlanRecord &record)
{
    if (!(record.BeginDate > filter.AfterTime && record.BeginDate < filter.BeforeTime))
        return false;
    if (filter.StatusIndex >= 0 && record.Status != filter.StatusIndex)
        return false;
    const QString piece = filter.TitlePart.text().trimmed();
    return piece.isEmpty() || record.Title.text().contains(piece, Qt::CaseInsensitive);
}

int CompareFolded(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto p = static_cast<unsigned char>(FoldByte(x[i]));
        const auto q = static_cast<unsigned char>(FoldByte(y[i]));
        if (p != q)
            return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

TFPlanPrint::TFPlanPrint(QWidget *parent, Services services)
    : QWidget(parent, Qt::Window), m_services(std::move(services))
{
    setObjectName(QStringLiteral("FPlanPrint"));
    // Released when the user closes it; nobody else holds it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window is a tool window, which Qt does not count as keeping the
    // program open: closing the last task list must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("任务查询"));
    resize(509, 495);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(73);
    Button1 = Place<QPushButton>(Panel1, "Button1", 16, 24, 75, 25);
    Button1->setText(QStringLiteral("导入Excel"));
    // The iCalendar export beside the spreadsheet one.
    Button2 = Place<QPushButton>(Panel1, "Button2", 97, 24, 75, 25);
    Button2->setText(QStringLiteral("iCalendar"));
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(388);
    WebBrowser1 = new BannerLink(Panel2);
    WebBrowser1->setOpener(m_services.openUrl);
    auto *bannerLayout = new QVBoxLayout(Panel2);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->addWidget(WebBrowser1);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The banner keeps clear of the buttons: the window widens rather than cover them.
    panelLayout->addSpacing(Button2->geometry().right() + 8);
    panelLayout->addStretch();
    panelLayout->addWidget(Panel2);

    LVUsers = new QTreeWidget(this);
    LVUsers->setObjectName(QStringLiteral("LVUsers"));
    LVUsers->setColumnCount(3);
    LVUsers->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("内容"), QStringLiteral("状态")});
    LVUsers->setRootIsDecorated(false);
    LVUsers->setItemsExpandable(false);
    LVUsers->setUniformRowHeights(true);
    LVUsers->setAllColumnsShowFocus(true);
    LVUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    LVUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVUsers->setSortingEnabled(false);
    LVUsers->header()->setStretchLastSection(false);
    LVUsers->header()->setSectionsClickable(true);
    LVUsers->header()->setSortIndicatorShown(false);
    LVUsers->setColumnWidth(0, kDesignedColumnWidths[0]);
    LVUsers->setColumnWidth(1, kDesignedColumnWidths[1]);
    // The selected row stays marked while another window has the focus.
    QPalette p = LVUsers->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    LVUsers->setPalette(p);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(LVUsers);

    connect(LVUsers->header(), &QHeaderView::sectionClicked, this, &TFPlanPrint::LVUsersColumnClick);
    connect(Button1, &QPushButton::clicked, this, &TFPlanPrint::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFPlanPrint::Button2Click);
    LVUsers->viewport()->installEventFilter(this);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(&PlanChanges::instance(), &PlanChanges::planStored, this, &TFPlanPrint::PlanStored);
    connect(&PlanChanges::instance(), &PlanChanges::planDeleted, this, &TFPlanPrint::PlanDeleted);
}

void TFPlanPrint::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

bool TFPlanPrint::eventFilter(QObject *watched, QEvent *event)
{
    // The press before a double click has already selected the row under the mouse;
    // a double click beside the rows acts on the row still selected.
    if (watched == LVUsers->viewport() && event->type() == QEvent::MouseButtonDblClick)
        LVUsersDblClick();
    return QWidget::eventFilter(watched, event);
}

void TFPlanPrint::FormShow()
{
    if (FormFont) {
        setFont(*FormFont);
        const QList<QWidget *> kids = findChildren<QWidget *>();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            if (qobject_cast<QTreeWidget *>(*it) || qobject_cast<QPushButton *>(*it))
                (*it)->setFont(*FormFont);
    }
    setWindowTitle(Caption.isEmpty() ? UiText(TextBase, TextId::Date) : Caption);
    SetMnemonicText(Button1, UiText(TextBase, TextId::Spreadsheet), TextBase, u'E');
    SetMnemonicText(Button2, UiText(TextBase, TextId::CalendarFileButton), TextBase, u'I');
    QTreeWidgetItem *header = LVUsers->headerItem();
    for (int c = 0; c < 3; ++c)
        header->setText(c, UiText(TextBase, TextIdAfter(TextId::Date, c)));
    // The buttons take their texts' width; the second follows the first, and the
    // banner stays clear of them.
    Button1->resize(Button1->size().expandedTo(Button1->sizeHint()));
    Button2->resize(Button2->size().expandedTo(Button2->sizeHint()));
    Button2->move(std::max(97, Button1->geometry().right() + 7), Button2->y());
    Panel1->setMinimumWidth(Button2->geometry().right() + 1 + 8 + Panel2->width());
    LVUsers->clear();
    LoadRows();
    FitColumns();
}

void TFPlanPrint::FitColumns()
{
    QHeaderView *header = LVUsers->header();
    int total = 0;
    for (int c = 0; c < LVUsers->columnCount(); ++c) {
        const int designed = kDesignedColumnWidths[c] ? kDesignedColumnWidths[c] : header->defaultSectionSize();
        int needed = std::max(header->sectionSizeHint(c), static_cast<QAbstractItemView *>(LVUsers)->sizeHintForColumn(c));
        if (c == 1)
            needed = std::min(needed, kWidestTextColumn);
        LVUsers->setColumnWidth(c, std::max(designed, needed));
        total += LVUsers->columnWidth(c);
    }
    // The window widens until every column shows in full.
    const int frame = 2 * LVUsers->frameWidth();
    const int scrollBar = LVUsers->verticalScrollBar()->sizeHint().width();
    const int least = total + frame + scrollBar;
    if (width() < least)
        resize(least, height());
}

void TFPlanPrint::LoadRows()
{
    // Rows are gathered and added in one step (far cheaper than one at a time); on
    // a failure the rows read so far are still shown.
    QList<QTreeWidgetItem *> rows;
    auto addRow = [&](const PlanRecord &record) {
        if (!OnlyPlans.empty() && !isGiven(record))
            return;
        auto *row = new PlanRow(record);
        fillRow(row, record);
        rows.append(row);
    };
    RunGuarded(m_services, [&] {
        // In the list before an error is shown.
        struct AddRows {
            QTreeWidget *list;
            QList<QTreeWidgetItem *> &rows;
            ~AddRows() { list->addTopLevelItems(rows); }
        } add{LVUsers, rows};
        // Without a database the list stays empty, quietly.
        ForEachQueriedPlanOrOccurrence(Filter, addRow);
    });
}

void TFPlanPrint::LVUsersColumnClick(int column)
{
    SortAscending = !SortAscending;
    SortColumn = column;
    m_userSorted = true;
    reorderRows();
}

void TFPlanPrint::fillRow(PlanRow *row, const PlanRecord &record) const
{
    row->Record = record;
    row->setText(0, DateTimeToStr(record.BeginDate));
    row->setText(1, record.Title.text());
    row->setText(2, StatusText(TextBase, record.Status));
}

PlanRow *TFPlanPrint::rowOf(int id) const
{
    for (int i = 0; i < LVUsers->topLevelItemCount(); ++i) {
        auto *row = dynamic_cast<PlanRow *>(LVUsers->topLevelItem(i));
        if (row && row->Record.ID == id)
            return row;
    }
    return nullptr;
}

void TFPlanPrint::reorderRows()
{
    const QList<QTreeWidgetItem *> selected = LVUsers->selectedItems();
    QTreeWidgetItem *current = LVUsers->currentItem();
    QList<QTreeWidgetItem *> rows = LVUsers->invisibleRootItem()->takeChildren();
    if (m_userSorted) {
        std::stable_sort(rows.begin(), rows.end(), [this](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return LVUsersCompare(a, b) < 0;
        });
    } else {
        // The statement's own order: begin time, then status.
        std::stable_sort(rows.begin(), rows.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            const PlanRecord &x = static_cast<const PlanRow *>(a)->Record;
            const PlanRecord &y = static_cast<const PlanRow *>(b)->Record;
            return x.BeginDate != y.BeginDate ? x.BeginDate < y.BeginDate : x.Status < y.Status;
        });
    }
    LVUsers->addTopLevelItems(rows);
    if (current)
        LVUsers->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *row : selected)
        row->setSelected(true);
}

bool TFPlanPrint::isGiven(const PlanRecord &record) const
{
    // Begin times compared to the millisecond, as the reminders keep them.
    const auto ms = [](DayNumber d) { return std::llround(d * 86400000.0); };
    return std::any_of(OnlyPlans.begin(), OnlyPlans.end(), [&](const std::pair<int, DayNumber> &p) {
        return p.first == record.ID && ms(p.second) == ms(record.BeginDate);
    });
}

bool TFPlanPrint::hasGivenId(int id) const
{
    return std::any_of(OnlyPlans.begin(), OnlyPlans.end(),
                       [id](const std::pair<int, DayNumber> &p) { return p.first == id; });
}

void TFPlanPrint::PlanStored(const PlanRecord &record)
{
    PlanRow *row = rowOf(record.ID);
    if (!OnlyPlans.empty()) {
        // A list of given plans follows its own rows wherever they move, and takes
        // no others.
        if (!row)
            return;
        PlanRecord shown = record;
        shown.EntryMark = 0;
        fillRow(row, shown);
        reorderRows();
        return;
    }
    if (!MatchesFilter(Filter, record)) {
        delete row; // no longer one of the list's plans
        return;
    }
    if (!row) {
        row = new PlanRow(record);
        LVUsers->addTopLevelItem(row);
    }
    PlanRecord shown = record;
    shown.EntryMark = 0;
    fillRow(row, shown);
    reorderRows();
}

void TFPlanPrint::PlanDeleted(const PlanRecord &record)
{
    delete rowOf(record.ID);
}

int TFPlanPrint::LVUsersCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const
{
    // Column 0 is the row's caption, the others its sub-texts: both are texts of the
    // item here, so the clicked column's text is compared as it stands.
    const QString x = a->text(SortColumn);
    const QString y = b->text(SortColumn);
    return SortAscending ? CompareFolded(x, y) : CompareFolded(y, x);
}

void TFPlanPrint::LVUsersDblClick()
{
    const QList<QTreeWidgetItem *> selected = LVUsers->selectedItems();
    if (selected.isEmpty())
        return;
    const auto *row = dynamic_cast<const PlanRow *>(selected.front());
    if (!row || !m_services.openEditor)
        return;
    const PlanRecord copy = row->Record;
    try {
        m_services.openEditor(copy);
    } catch (const std::exception &e) {
        // Opening the editor from the list is best effort: the list stays usable.
        qCDebug(lcErrors) << "no editor opened from the task list:" << ErrorText(e);
    }
}

void TFPlanPrint::Button1Click()
{
    RunGuarded(m_services, [this] {
        ExportListToExcel(*LVUsers, UiText(TextBase, TextId::Spreadsheet), TextBase, m_services.openUrl,
                          m_services.chooseFile);
    });
}

void TFPlanPrint::Button2Click()
{
    // The plans of the list's query as they are stored now (of a list of given plans,
    // those plans only).
    std::function<bool(const PlanRecord &)> keep;
    if (!OnlyPlans.empty())
        keep = [this](const PlanRecord &p) { return hasGivenId(p.ID); };
    RunIcsExport(this, TextBase, Filter, m_services, keep);
}

} // namespace vostrel
