// Moving between months: "<", "!" and ">" on the bottom panel and the month picker.
// The shown month lives only in the text of lDate; every move reads it back.
#include "app/monthview.h"

#include "app/slidingnotice.h"
#include "app/tfvostrel.h"
#include "forms/tflogin.h"
#include "settings/dateformats.h"

#include <QMouseEvent>

#include <memory>

namespace vostrel {

namespace {

// A click on a label: the left button pressed and released over it.
class LabelClick : public QObject {
public:
    LabelClick(QLabel *label, std::function<void()> onClick)
        : QObject(label), m_onClick(std::move(onClick))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(event);
            auto *label = static_cast<QLabel *>(watched);
            if (e->button() == Qt::LeftButton && label->rect().contains(e->position().toPoint()))
                m_onClick();
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

// The first day of the month `months` months after the given one's.
DayNumber shiftedMonth(DayNumber first, int months)
{
    const CivilDate d = DecodeDate(first);
    const int index = d.year * 12 + (d.month - 1) + months;
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return EncodeDate(year, index - year * 12 + 1, 1);
}

} // namespace

void TFVostrel::createMonthView()
{
    // The start-up notice as designed; start-up gives it the window font and a longer stay.
    suiMSNPopForm1 = new SlidingNotice(this);
    suiMSNPopForm1->setObjectName(QStringLiteral("suiMSNPopForm1"));
    suiMSNPopForm1->AnimateTime = 400;
    suiMSNPopForm1->StayTime = 2000;
    suiMSNPopForm1->AutoPosition = true;

    new LabelClick(Label4, [this] { Label4Click(); });
    new LabelClick(Label5, [this] { Label5Click(); });
    new LabelClick(Label3, [this] { Label3Click(); });
    connect(N8, &QAction::triggered, this, &TFVostrel::N8Click, Qt::UniqueConnection);
}

void TFVostrel::ShiftMonth(int n)
{
    // A label text that is no date fails here, before anything is hidden or cleared.
    const DayNumber first = StrToDate(lDate->text() + DateSep + QLatin1Char('1'));
    RebuildMonth(n == 0 ? ViewToday() : shiftedMonth(first, n));
}

void TFVostrel::Label4Click() { ShiftMonth(-1); }

void TFVostrel::Label5Click() { ShiftMonth(0); }

void TFVostrel::Label3Click() { ShiftMonth(1); }

void TFVostrel::N8Click()
{
    auto picker = std::make_unique<TFLogin>(this);
    picker->TextBase = TextBase;
    if (Appearance.FormFont)
        picker->FormFont = *Appearance.FormFont;
    picker->Today = [] { return ViewToday(); };
    picker->ShowChosenMonth = [this](DayNumber date) { RebuildMonth(date); };
    picker->exec();
}

} // namespace vostrel
