#pragma once
// The month picker: one date, and the month of that date is shown on OK.

#include "calendar/daynumber.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;

namespace vostrel {

class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(QWidget *owner = nullptr);

    int TextBase = 10000;
    // The main window's form font; the picker keeps the application font without one.
    std::optional<QFont> FormFont;
    // The day the picker opens on; the wall clock's date when not set.
    std::function<DayNumber()> Today;
    // Shows the month of the chosen date (the main window's rebuild).
    std::function<void(DayNumber)> ShowChosenMonth;

    QLabel *Label1;
    QDateEdit *MdpDate;
    QPushButton *Button1;

    DayNumber chosenDate() const;

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};

} // namespace vostrel
