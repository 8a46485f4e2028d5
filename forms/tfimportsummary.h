#pragma once
// The import summary: how many plans of a file are new, how many update stored
// plans, and which are skipped and why, before anything is stored. Import stores
// them all; Cancel stores nothing.

#include "exchange/importplanner.h"

#include <QDialog>
#include <QFont>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vostrel {

class TFImportSummary : public QDialog {
    Q_OBJECT
public:
    explicit TFImportSummary(QWidget *owner = nullptr);

    int TextBase = 10000;
    std::optional<QFont> FormFont;
    // The decisions shown; set before the dialog is shown.
    ImportPlan Plan;

    QLabel *lNew;
    QLabel *lUpdated;
    QLabel *lSkipped;
    QTreeWidget *LVSkipped; // date, content, reason of each skipped item
    QPushButton *btImport;
    QPushButton *btCancel;

    // Texts of the language and the plan's figures (also run when shown).
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace vostrel
