#pragma once
// The query dialog: a range of days, a piece of plan text and a status.

#include "storage/planqueries.h"

#include <QDialog>
#include <QFont>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostrel {

class TFQuery : public QDialog {
    Q_OBJECT
public:
    explicit TFQuery(QWidget *owner = nullptr);

    int TextBase = 10000;
    // The main window's form font; the dialog keeps the application font without one.
    std::optional<QFont> FormFont;

    QLabel *Label1;
    QDateEdit *DateTimePicker1;
    QLabel *Label2;
    QDateEdit *DateTimePicker2;
    QLabel *Label4;
    QLineEdit *eTitle;
    QLabel *Label7;
    QComboBox *Status;
    QPushButton *Button1;

    // The status chosen: the index of the item whose text the box shows, -1 for none.
    int StatusIndex() const;
    // The conditions as the dialog holds them now.
    QueryFilter Filter() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};

} // namespace vostrel
