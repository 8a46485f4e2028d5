#include "forms/tfplan.h"

#include "forms/errorboundary.h"
#include "forms/fieldtabs.h"
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "forms/occurrencescope.h"
#include "forms/repeatpicker.h"
#include "forms/planeditorkeys.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimeEdit>

#include <algorithm>

namespace vostrel {

namespace {

// The window as designed; it grows when its texts need more room.
constexpr QSize kDesignedSize(413, 268);
// The band the repeat choice adds under the lists.
constexpr int kRepeatBand = 60;
// The labels' designed column and the margin left of it.
constexpr int kLabelColumn = 48;
constexpr int kLeftMargin = 24;

} // namespace

PickList::PickList(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        m_typed = false;
        m_selected = index;
    });
}

void PickList::reload(const QString &text, const QStringList &items)
{
    clear();
    addItems(items);
    // Adding to an empty list selects its first item; the list starts with none.
    setCurrentIndex(-1);
    setEditText(text);
    m_selected = -1;
    m_typed = false;
}

void PickList::selectItem(int index)
{
    m_typed = false;
    if (index < 0 || index >= count()) {
        m_selected = -1;
        return;
    }
    m_selected = index;
    setCurrentIndex(index);
}

int PickList::selectedIndex() const
{
    if (m_typed)
        return findText(currentText(), Qt::MatchExactly);
    return m_selected;
}

TFPlan::TFPlan(QWidget *owner, Services services) : QDialog(owner), m_services(std::move(services))
{
    setObjectName(QStringLiteral("FPlan"));
    setWindowTitle(QStringLiteral("增加提示"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(kDesignedSize + QSize(0, kRepeatBand));
    move(312, 180);

    Label2 = Named<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("日期"));
    BeginDate = Designed<QDateEdit>(this, "BeginDate", 113, 21);
    BeginDate->setCalendarPopup(true);
    BeginDate->setDisplayFormat(ShortDateFormat());
    BeginDate->setEnabled(false);
    dtpTime = Designed<QTimeEdit>(this, "dtpTime", 121, 21);
    dtpTime->setDisplayFormat(LongTimeFormat());
    dtpTime->setEnabled(false);
    Label1 = Named<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("内容"));
    Content = Designed<QPlainTextEdit>(this, "Content", 289, 81);
    Label4 = Named<QLabel>(this, "Label4");
    Label4->setText(QStringLiteral("优先级"));
    priority = Designed<PickList>(this, "priority", 97, 21);
    Label3 = Named<QLabel>(this, "Label3");
    Label3->setText(QStringLiteral("状态"));
    Status = Designed<PickList>(this, "Status", 97, 21);
    btDel = Designed<QPushButton>(this, "btDel", 75, 25);
    btDel->setText(QStringLiteral("删除"));
    btDel->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    btDel->setAutoDefault(false);
    BitBtn1 = Designed<QPushButton>(this, "BitBtn1", 75, 25);
    Repeat = new RepeatPicker(this);
    BitBtn1->setText(QStringLiteral("确定"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setAutoDefault(false);

    // As designed: labels right-aligned before their controls, the date and the time
    // on one row, the text below them, priority and status side by side, delete at
    // the left and OK at the right of the bottom row. Pickers and lists keep the width
    // they need; the text grows with the window.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(kLeftMargin, 8, 44, 30);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    const Qt::Alignment label = Qt::AlignRight | Qt::AlignVCenter;
    grid->addWidget(Label2, 0, 0, label);
    grid->addWidget(BeginDate, 0, 1, Qt::AlignLeft);
    grid->addWidget(dtpTime, 0, 2, 1, 2, Qt::AlignRight);
    grid->addWidget(Label1, 1, 0, label);
    grid->addWidget(Content, 1, 1, 1, 3);
    grid->addWidget(Label4, 2, 0, label);
    grid->addWidget(priority, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label3, 2, 2, label);
    grid->addWidget(Status, 2, 3, Qt::AlignRight);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(-16, 0, 14, 0);
    buttons->addWidget(btDel);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    // The repeat choice under the lists, its label in the labels' column.
    grid->addWidget(Repeat->Label, 3, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Repeat, 3, 1, 1, 3);
    grid->setRowMinimumHeight(4, 10);
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->setColumnMinimumWidth(0, kLabelColumn);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(1, 1);
    for (PickList *list : {priority, Status})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FitToTexts(this, kDesignedSize + QSize(0, kRepeatBand), false);

    // The buttons end a run only through their handlers, so that a plan that could
    // not be stored keeps its editor and what was typed into it.
    connect(BitBtn1, &QPushButton::clicked, this, &TFPlan::BitBtn1Click);
    connect(btDel, &QPushButton::clicked, this, &TFPlan::btDelClick);
    // The next dates follow the chosen date and time of a new plan.
    connect(BeginDate, &QDateEdit::dateChanged, this, &TFPlan::followPickers);
    connect(dtpTime, &QTimeEdit::timeChanged, this, &TFPlan::followPickers);

    // Enter in a field is OK; in the text it starts a new line, and Tab leaves it.
    BitBtn1->setDefault(true);
    Content->setTabChangesFocus(true);
    // The order the fields are read and filled in, the buttons last.
    setTabOrder(Content, BeginDate);
    setTabOrder(BeginDate, dtpTime);
    setTabOrder(dtpTime, Status);
    setTabOrder(Status, priority);
    // The repeat row follows the fields it repeats; its hidden parts are passed by.
    QWidget *last = priority;
    std::vector<QWidget *> repeatRow{Repeat->Kind};
    for (QCheckBox *day : Repeat->Days)
        repeatRow.push_back(day);
    for (QWidget *w : {static_cast<QWidget *>(Repeat->EndKind), static_cast<QWidget *>(Repeat->EndDate),
                       static_cast<QWidget *>(Repeat->EndCount)})
        repeatRow.push_back(w);
    for (QWidget *w : repeatRow) {
        setTabOrder(last, w);
        last = w;
    }
    setTabOrder(last, BitBtn1);
    setTabOrder(BitBtn1, btDel);
    for (auto [label, field] : {std::pair<QLabel *, QWidget *>{Label2, BeginDate}, {Label1, Content},
                                {Label4, priority}, {Label3, Status}})
        label->setBuddy(field);
    Keys = new PlanEditorKeys(this);
    TabLeavesPickers(this);
}

void TFPlan::LoadRecord(const PlanRecord &record)
{
    Record = record;
    Content->setPlainText(record.Title);
    const QDateTime begin = FromDayNumber(record.BeginDate);
    BeginDate->setDate(begin.date());
    dtpTime->setTime(begin.time());
    Status->selectItem(record.Status);
    m_repeatEdit.load(record);
    if (m_repeatEdit.repeats()) {
        Repeat->setBegin(m_repeatEdit.plan().Plan.BeginDate);
        Repeat->setRule(m_repeatEdit.storedRule());
        // A later occurrence can be moved on its own; the plan's own date stays fixed.
        BeginDate->setEnabled(!m_repeatEdit.isOwnRow());
        dtpTime->setEnabled(!m_repeatEdit.isOwnRow());
    } else {
        Repeat->setBegin(record.BeginDate);
        Repeat->setRule(RepeatRule{});
    }
}

void TFPlan::followPickers()
{
    if (Record.ID == -1)
        Repeat->setBegin(ToDayNumber(QDateTime(BeginDate->date(), dtpTime->time())));
}

void TFPlan::storeRule(const PlanRecord &plan, const RepeatRule &rule)
{
    const QString problem = StoreRuleOrExplain(plan, rule, TextBase);
    if (!problem.isEmpty())
        m_services.messageBox(problem);
}

void TFPlan::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFPlan::FormShow()
{
    if (FormFont) {
        setFont(*FormFont);
        for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                           static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                           static_cast<QWidget *>(btDel), static_cast<QWidget *>(BitBtn1),
                           static_cast<QWidget *>(Content), static_cast<QWidget *>(Status),
                           static_cast<QWidget *>(priority)})
            w->setFont(*FormFont);
    }
    setWindowTitle(UiText(TextBase, TextId::AddPlan));
    SetMnemonicText(Label2, UiText(TextBase, TextId::Date), TextBase, u'D');
    SetMnemonicText(Label1, UiText(TextBase, TextId::Content), TextBase, u'C');
    SetMnemonicText(Label3, UiText(TextBase, TextId::Status), TextBase, u'S');
    SetMnemonicText(BitBtn1, UiText(TextBase, TextId::Ok), TextBase, u'O');
    // "Del" shares its first letter with "Date".
    SetMnemonicText(btDel, UiText(TextBase, TextId::Delete), TextBase, u'L');
    SetMnemonicText(Label4, UiText(TextBase, TextId::Priority), TextBase, u'P');
    Repeat->setTexts(TextBase);
    if (FormFont)
        Repeat->setFont(*FormFont);

    // In code order, so that the item index is the code.
    Status->reload(UiText(TextBase, TextId::StatusToDo), {UiText(TextBase, TextId::StatusToDo), UiText(TextBase, TextId::StatusInProgress), UiText(TextBase, TextId::StatusDone)});
    // No item selected: a new plan whose priority nobody chose is stored as -1.
    priority->reload(UiText(TextBase, TextId::PriorityNormal), {UiText(TextBase, TextId::PriorityLow), UiText(TextBase, TextId::PriorityNormal), UiText(TextBase, TextId::PriorityMedium),
                                            UiText(TextBase, TextId::PriorityHigh)});

    if (Record.ID == -1) {
        // To the second, as the picker shows it.
        const QTime now = FromDayNumber(Now()).time();
        dtpTime->setTime(QTime(now.hour(), now.minute(), now.second()));
        dtpTime->setEnabled(true);
        BeginDate->setEnabled(true);
        btDel->hide();
        followPickers();
    } else {
        Status->selectItem(Record.Status);
        priority->selectItem(Record.priority);
    }
    // Labels lengthened by their access keys take their room from the left margin
    // first, so that the fields keep their designed places.
    int widest = 0;
    for (QLabel *label : {Label2, Label1, Label4, Repeat->Label})
        widest = std::max(widest, label->sizeHint().width());
    layout()->setContentsMargins(std::max(8, kLeftMargin - std::max(0, widest - kLabelColumn)), 8, 44, 30);
    FitToTexts(this, kDesignedSize + QSize(0, kRepeatBand), false);
    // Accessible names and descriptions in the editor's language; the fields with a
    // label are named by it.
    // (A drop-down list would otherwise be named by its current item.)
    for (auto [label, field] : {std::pair<QLabel *, QWidget *>{Label2, BeginDate}, {Label1, Content},
                                {Label4, priority}, {Label3, Status}}) {
        field->setAccessibleName(label->accessibleName());
        field->setAccessibleDescription(label->accessibleName());
    }
    dtpTime->setAccessibleName(UiText(TextBase, TextId::Time));
    dtpTime->setAccessibleDescription(UiText(TextBase, TextId::Time));
    BitBtn1->setAccessibleDescription(BitBtn1->accessibleName() + QStringLiteral(" (Ctrl+Enter)"));
    btDel->setAccessibleDescription(btDel->accessibleName());
    // Typing starts in the text, at its end.
    Content->setFocus(Qt::OtherFocusReason);
    Content->moveCursor(QTextCursor::End);
    Keys->remember();
}

void TFPlan::BitBtn1Click()
{
    RunGuarded(m_services, [this] { storeRecord(); });
}

void TFPlan::storeRecord()
{
    BitBtn1->setEnabled(false);
    // Enabled again however the statement ends, also before a database error goes on
    // to be shown.
    struct Reenable {
        QPushButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{BitBtn1};

    const bool isNew = Record.ID == -1;
    // One occurrence of a repeating plan, or all of them?
    OccurrenceScope scope = OccurrenceScope::All;
    if (!isNew && m_repeatEdit.repeats()) {
        scope = m_services.occurrenceScope(this, TextBase, false);
        if (scope == OccurrenceScope::Cancel)
            return;
    }
    const bool thisOccurrence = scope == OccurrenceScope::ThisOne && !m_repeatEdit.isOwnRow();
    Record.EntryMark = isNew ? int(EntryMarkCode::NewEntry) : int(EntryMarkCode::ReplaceEntry);
    Record.BeginDate = ToDayNumber(QDateTime(BeginDate->date(), dtpTime->time()));
    const CivilDate day = DecodeDate(Record.BeginDate);
    Record.TheYear = day.year;
    Record.Title = Content->toPlainText();
    Record.Status = Status->selectedIndex();
    Record.priority = priority->selectedIndex();
    if (Record.Status < 0)
        Record.Status = int(PlanStatus::ToDo);
    Record.TheMonth = day.month;
    Record.TheDay = day.day;
    const int firstWeekday = Links.firstWeekdayOfMonth ? Links.firstWeekdayOfMonth(Record.BeginDate)
                                                       : DayOfWeek(EncodeDate(day.year, day.month, 1));
    Record.TheCell = firstWeekday + Record.TheDay - 1;

    bool stored = false;
    if (isNew) {
        stored = InsertPlan(Record);
    } else if (thisOccurrence) {
        // Its status and date are its own; text and priority belong to the plan.
        const PlanRecord &own = m_repeatEdit.plan().Plan;
        stored = m_repeatEdit.storeThisOne(Record);
        if (stored && (own.Title.text() != Record.Title.text() || own.priority != Record.priority)) {
            PlanRecord shared = own;
            shared.Title = Record.Title.text();
            shared.priority = Record.priority;
            stored = UpdatePlan(shared);
        }
    } else {
        stored = UpdatePlan(Record);
    }
    BitBtn1->setEnabled(true);
    if (!stored) {
        m_services.messageBox(UiText(TextBase, TextId::StoreError));
        return;
    }
    const RepeatRule picked = Repeat->rule();
    bool repeating = m_repeatEdit.repeats();
    if (isNew && picked.Kind != RepeatKind::None) {
        storeRule(Record, picked);
        repeating = true;
    } else if (!isNew && scope == OccurrenceScope::All
               && picked != (repeating ? m_repeatEdit.storedRule() : RepeatRule{})) {
        storeRule(repeating ? m_repeatEdit.plan().Plan : Record, picked);
        repeating = true;
    }
    // The plan is stored: the editor closes even when showing it fails.
    struct Close {
        TFPlan *editor;
        ~Close() { editor->accept(); }
    } close{this};
    if (repeating && Links.repeatsChanged)
        Links.repeatsChanged(Record.BeginDate);
    else if (Links.planStored)
        Links.planStored(Record);
}

void TFPlan::btDelClick()
{
    if (Record.ID != -1) {
        OccurrenceScope scope = OccurrenceScope::All;
        if (m_repeatEdit.repeats()) {
            scope = m_services.occurrenceScope(this, TextBase, true);
            if (scope == OccurrenceScope::Cancel)
                return;
        }
        // A row that is still in the table keeps its entry and its editor.
        bool deleted = false;
        try {
            if (scope == OccurrenceScope::ThisOne) {
                deleted = m_repeatEdit.deleteThisOne();
            } else {
                deleted = DeletePlan(Record);
                if (deleted && m_repeatEdit.repeats())
                    DeleteRepeatRows(Record.ID);
            }
        } catch (const AppError &e) {
            // Told as a plan that could not be deleted, like a database not reached.
            qCDebug(lcErrors) << "delete failed:" << e.message();
        }
        if (!deleted) {
            m_services.messageBox(UiText(TextBase, TextId::StoreError));
            return;
        }
        try {
            if (m_repeatEdit.repeats() && Links.repeatsChanged)
                Links.repeatsChanged(Record.BeginDate);
            else if (Links.planDeleted)
                Links.planDeleted(Record);
        } catch (const std::exception &e) {
            // The row is gone; a cell that cannot show that is put right by the next load.
            qCDebug(lcErrors) << "deleted plan left in its cell:" << ErrorText(e);
        }
    }
    done(ResultNo);
}

} // namespace vostrel
