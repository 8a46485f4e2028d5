#include "forms/tfplan.h"

#include "forms/formtext.h"
#include "forms/messagebox.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimeEdit>

namespace vostrel {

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

TFPlan::TFPlan(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FPlan"));
    setWindowTitle(QStringLiteral("增加提示"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(413, 268);
    move(312, 180);

    Label2 = Place<QLabel>(this, "Label2", 32, 10, 41, 13);
    Label2->setText(QStringLiteral("日期"));
    BeginDate = Place<QDateEdit>(this, "BeginDate", 80, 8, 113, 21);
    BeginDate->setCalendarPopup(true);
    BeginDate->setDisplayFormat(ShortDateFormat());
    BeginDate->setEnabled(false);
    dtpTime = Place<QTimeEdit>(this, "dtpTime", 248, 8, 121, 21);
    dtpTime->setDisplayFormat(LongTimeFormat());
    dtpTime->setEnabled(false);
    Label1 = Place<QLabel>(this, "Label1", 32, 66, 41, 13);
    Label1->setText(QStringLiteral("内容"));
    Content = Place<QPlainTextEdit>(this, "Content", 80, 48, 289, 81);
    Label4 = Place<QLabel>(this, "Label4", 24, 146, 41, 13);
    Label4->setText(QStringLiteral("优先级"));
    priority = Place<PickList>(this, "priority", 80, 144, 97, 21);
    Label3 = Place<QLabel>(this, "Label3", 208, 146, 57, 13);
    Label3->setText(QStringLiteral("状态"));
    Status = Place<PickList>(this, "Status", 272, 144, 97, 21);
    btDel = Place<QPushButton>(this, "btDel", 8, 200, 75, 25);
    btDel->setText(QStringLiteral("删除"));
    btDel->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    btDel->setAutoDefault(false);
    BitBtn1 = Place<QPushButton>(this, "BitBtn1", 280, 200, 75, 25);
    BitBtn1->setText(QStringLiteral("确定"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setAutoDefault(false);

    // The buttons end a run only through their handlers, so that a plan that could
    // not be stored keeps its editor and what was typed into it.
    connect(BitBtn1, &QPushButton::clicked, this, &TFPlan::BitBtn1Click);
    connect(btDel, &QPushButton::clicked, this, &TFPlan::btDelClick);

    setTabOrder(BeginDate, BitBtn1);
    setTabOrder(BitBtn1, Status);
    setTabOrder(Status, Content);
    setTabOrder(Content, btDel);
    setTabOrder(btDel, dtpTime);
    setTabOrder(dtpTime, priority);
}

void TFPlan::LoadRecord(const PlanRecord &record)
{
    Record = record;
    Content->setPlainText(record.Title);
    const QDateTime begin = FromDayNumber(record.BeginDate);
    BeginDate->setDate(begin.date());
    dtpTime->setTime(begin.time());
    Status->selectItem(record.Status);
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
    Label2->setText(UiText(TextBase, TextId::Date));
    Label1->setText(UiText(TextBase, TextId::Content));
    Label3->setText(UiText(TextBase, TextId::Status));
    BitBtn1->setText(UiText(TextBase, TextId::Ok));
    btDel->setText(UiText(TextBase, TextId::Delete));
    Label4->setText(UiText(TextBase, TextId::Priority));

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
    } else {
        Status->selectItem(Record.Status);
        priority->selectItem(Record.priority);
    }
}

void TFPlan::BitBtn1Click()
{
    BitBtn1->setEnabled(false);
    // Enabled again however the statement ends, also before a database error goes on
    // to be shown.
    struct Reenable {
        QPushButton *button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{BitBtn1};

    const bool isNew = Record.ID == -1;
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
        InsertPlan(Record);
        stored = Record.ID >= 1;
    } else {
        stored = UpdatePlan(Record);
    }
    BitBtn1->setEnabled(true);
    if (!stored) {
        ShowMessageBox(UiText(TextBase, TextId::StoreError));
        return;
    }
    // The plan is stored: the editor closes even when showing it fails.
    struct Close {
        TFPlan *editor;
        ~Close() { editor->accept(); }
    } close{this};
    if (Links.planStored)
        Links.planStored(Record);
}

void TFPlan::btDelClick()
{
    if (Record.ID != -1) {
        // A row that is still in the table keeps its entry and its editor.
        bool deleted = false;
        try {
            deleted = DeletePlan(Record);
        } catch (const AppError &) {
            deleted = false;
        }
        if (!deleted) {
            ShowMessageBox(UiText(TextBase, TextId::StoreError));
            return;
        }
        try {
            if (Links.planDeleted)
                Links.planDeleted(Record);
        } catch (...) {
            // The row is gone; a cell that cannot show that is put right by the next load.
        }
    }
    done(ResultNo);
}

} // namespace vostrel
