#pragma once
// The days over which an import expands repeating items into single plans, asked
// before the summary when the file has any; from today for twelve months unless
// changed.

#include "exchange/importitems.h"

#include <QDialog>
#include <QFont>

#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;

namespace vostrel {

class TFImportRange : public QDialog {
    Q_OBJECT
public:
    explicit TFImportRange(QWidget *owner = nullptr);

    int TextBase = 10000;
    std::optional<QFont> FormFont;

    QLabel *Label1;
    QDateEdit *DateTimePicker1;
    QLabel *Label2;
    QDateEdit *DateTimePicker2;
    QPushButton *Button1; // OK, enabled while the last day is not before the first
    QPushButton *Button2; // Cancel

    void setRange(const OccurrenceRange &range);
    OccurrenceRange range() const;

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace vostrel
