#pragma once
// The task list: a window of its own that runs one plan query when shown and lists
// the plans found (date, content, status). Rows sort by any column; a double click
// opens the plan in the editor; one button exports the list as shown to a spreadsheet,
// the other the query's plans to an iCalendar file. Afterwards the rows follow the
// plans this program stores or deletes (PlanChanges), in the order the user chose;
// Escape closes the list. A list may also be one of given plans (the summary of
// missed reminders opens such a list): then it shows only those.

#include "forms/services.h"
#include "storage/planqueries.h"

#include <QFont>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QFrame;
class QPushButton;

namespace vostrel {

class BannerLink;

// One row of the task list, carrying its own copy of the plan.
class PlanRow : public QTreeWidgetItem {
public:
    explicit PlanRow(const PlanRecord &record) : Record(record) {}
    PlanRecord Record;
};

// Status word of a status code: text 30 for 2, text 29 for 1, text 28 otherwise.
QString StatusText(int textBase, int status);

// Whether a plan meets the conditions of a task list: begins inside the range,
// has the status (unless any), holds the piece of text (letters of either case).
bool MatchesFilter(const QueryFilter &filter, const PlanRecord &record);

// Compares two texts byte by byte in UTF-8 with a-z folded to upper case: no locale
// rules, so Chinese text compares by its code. Negative, zero or positive.
int CompareFolded(const QString &a, const QString &b);

class TFPlanPrint : public QWidget {
    Q_OBJECT
public:
    // A double click opens the plan with services.openEditor (nothing when it is
    // empty); the export and the banner open through services.openUrl.
    explicit TFPlanPrint(QWidget *parent = nullptr, Services services = {});

    int TextBase = 10000;
    std::optional<QFont> FormFont;
    QueryFilter Filter;
    // The given plans of a list of given plans, by ID and begin time: only the plans
    // of the Filter's range with these keys are listed, and only their rows follow
    // later changes. Empty: every plan the Filter finds.
    std::vector<std::pair<int, DayNumber>> OnlyPlans;
    // The window's caption; empty: text 21, as designed.
    QString Caption;
    int SortColumn = 0;
    bool SortAscending = false;

    QFrame *Panel1;
    QPushButton *Button1;
    QPushButton *Button2; // the plans of the query to an iCalendar file
    QFrame *Panel2;
    BannerLink *WebBrowser1;
    QTreeWidget *LVUsers;

    void LVUsersColumnClick(int column);
    int LVUsersCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b) const;
    void LVUsersDblClick();
    void Button1Click();
    void Button2Click();

    // A plan stored or deleted anywhere in the program: its row is added, changed
    // or removed as the conditions of the list say.
    void PlanStored(const PlanRecord &record);
    void PlanDeleted(const PlanRecord &record);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void LoadRows();

    Services m_services;
    PlanRow *rowOf(int id) const;
    bool isGiven(const PlanRecord &record) const;
    bool hasGivenId(int id) const;
    void fillRow(PlanRow *row, const PlanRecord &record) const;
    // Puts the rows in the order the list shows: the user's sort once a header was
    // clicked, else the statement's (begin time, then status). Selection stays.
    void reorderRows();
    bool m_userSorted = false;
    // Every column at least as wide as its texts, and the window wide enough to show
    // them.
    void FitColumns();
};

} // namespace vostrel
