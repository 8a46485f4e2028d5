#pragma once
// The main window: one month on the desktop, below every other window.
// Its members carry the names the rest of the program knows the controls by.

#include <QAction>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <memory>

#include "forms/services.h"
#include "settings/appearance.h"
#include "storage/plans.h"

class QSystemTrayIcon;

class QPainter;

namespace vostrel {

class CellTree;
class MonthGrid;
class MonthKeys;
class WindowSummoner;
class ImagePanel;
class ReminderCenter;
class MonthWatch;
class PlanEditing;
class PlanFetcher;
class SlidingNotice;
struct PlanRecord;
class TFPlan;
class TFColor;
class WindowDrag;
class WindowLayering;

class TFVostrel : public QWidget {
    Q_OBJECT
public:
    // The window reaches the world outside it only through `services`, which it also
    // hands to every window it opens.
    explicit TFVostrel(Services services = {}, QWidget *parent = nullptr);
    ~TFVostrel() override;

    const Services &services() const { return m_services; }
    // Today's date, as the services tell it.
    DayNumber today() const;

    // Month grid.
    void LayoutGrid();
    int FirstWeekdayOfMonth(double x) const;
    CellTree *FindCellTree(int theCell) const;
    CellTree *cellTree(int cell) const { return TreeView[static_cast<size_t>(cell - 1)]; }
    ImagePanel *cellPanel(int cell) const;
    ImagePanel *header(int column) const;
    // The cells with their entries, the full-screen cell, the hovered entry and the
    // selection.
    MonthGrid &grid() const { return *m_grid; }

    // Look.
    void ApplyAppearance(AppearanceSettings r);

    // Month view: the captions of the shown month, its plans, moving between months.
    // The language of every text (10000, 20000, 30000, 40000), read at start-up.
    int TextBase = 10000;
    void ShowMonth(double x);
    void FillDayCell(int cell, int year, int month, int day);
    QString DayCaption(int month, int day) const;
    void ApplyLanguageTexts(int textBase);
    // Plans of the month of `date` into the cells that hold its day nodes; returns
    // quietly when the database cannot be reached, throws AppError on its errors.
    void LoadMonthPlans(double date);
    // Adds the entry of a plan under its day (or refreshes it when EntryMark is -2).
    void PlaceEntry(const PlanRecord &record);
    QTreeWidgetItem *ReplaceEntry(CellTree *tree, const PlanRecord &record);
    void RemoveEntry(CellTree *tree, const PlanRecord &record);
    // Hide, lay out, captions, plans, show: the month of `date` from scratch.
    void RebuildMonth(double date);
    // The month n months after the shown one; today's month for 0.
    void ShiftMonth(int n);
    SlidingNotice *suiMSNPopForm1 = nullptr; // the start-up notice

    // Controls, under the names the program uses for them.
    ImagePanel *suiImagePanelMain = nullptr;
    ImagePanel *pTop = nullptr;
    ImagePanel *suiImagePanelHint = nullptr;
    std::array<CellTree *, 37> TreeView{};
    QLabel *lDate = nullptr;
    QLabel *lRong = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // ">"
    QLabel *Label4 = nullptr; // "<"
    QLabel *Label5 = nullptr; // "!"
    QLabel *lAdd = nullptr;   // "+"
    QLabel *lQQ = nullptr;
    QMenu *PmPop = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr,
            *N6 = nullptr, *N7 = nullptr, *N8 = nullptr, *N9 = nullptr, *N10 = nullptr,
            *N11 = nullptr, *N12 = nullptr, *N13 = nullptr, *N14 = nullptr, *N15 = nullptr,
            *N16 = nullptr, *N17 = nullptr;
    // Plans in and out through iCalendar files, just above N1.
    QAction *N18 = nullptr, *N19 = nullptr;
    QTimer *Timer1 = nullptr; // end of a window drag
    QTimer *Timer2 = nullptr; // working-set trimming
    QTimer *Timer3 = nullptr; // reminder check

    // State shared by the window's handlers.
    int PopupLeft = 0;
    int PopupTop = 0;
    QChar DateSep = QLatin1Char('-');
    AppearanceSettings Appearance;

    // Web links of the bottom labels: the publisher page, the web chat, the web search
    // of the text in Label2.
    void Label1Click();
    void lQQClick();
    void Label2Click();

    // Colour and font settings dialog.
    void N11Click();

    // Translucency, the colour key, the window colour and the cells' background.
    WindowLayering &layering() const { return *m_layering; }

    // Plan editing: the add dialog, editors of stored plans, clicks in the cells,
    // the tray icon.
    QSystemTrayIcon *CoolTrayIcon = nullptr;
    // The add dialog (`FPlan`), editors of stored plans and the plans they store.
    PlanEditing &editing() const { return *m_editing; }
    void N2Click();
    void N6Click();
    void lAddClick();
    void OpenPlanEditor(const PlanRecord &record);
    void TreeView1Click(CellTree *sender);
    void TreeView1DblClick(CellTree *sender);
    // A click on a cell's "+N" line.
    void CellOverflowClick(CellTree *sender);
    void TreeView1AdvancedCustomDraw(CellTree *sender);
    void TreeView1Collapsing(CellTree *sender, QTreeWidgetItem *node);
    void CoolTrayIconMouseDown();
    // A press on the tray icon: the handler first, then the menu for the right button.
    void trayIconPressed(Qt::MouseButton button, const QPoint &globalPos);
    // Layering: translucency, the colour key and the see-through cells.
    void N3Click();
    void N4Click();
    void FillCellBackgrounds();
    QImage BackgroundSnapshot();
    void PaintCellBackground(CellTree *tree, QPainter &canvas);
    void TreeView1CustomDraw(CellTree *sender, QPainter &canvas, const QRect &area, bool &defaultDraw);
    // Sets the window's shape from its painting now; the shape also follows every
    // repaint by itself while the colour key is on.
    void UpdateColourKeyShape();

    // Full screen, dragging and the window commands.
    void N7Click();
    void N9Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N16Click();
    void SetWinControlsVisible(bool visible);
    void suiImagePanel1MouseDown(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                 int X, int Y);
    void suiImagePanel1MouseMove(QWidget *sender, Qt::KeyboardModifiers shift, int X, int Y);
    void suiImagePanel1MouseUp(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                               int X, int Y);
    void Timer1Timer();
    // Dragging the window by its panels and cells, with Timer1.
    WindowDrag &drag() const { return *m_drag; }
    void Timer2Timer();
    void TrimWorkingSet();
    // The full-screen list fills the main panel above Label2.
    void placeFullScreenTree();
    // Watches the native window so that it stays at the bottom, and lowers it now.
    void keepAtBottom();

    // Reminders: the check at each tick of Timer3, and one notice with the chime.
    void Timer3Timer();
    // Runs the month load and the reminder check off the window's thread.
    PlanFetcher &planFetcher();
    // Rebuilds the shown month when another client changed its plans.
    MonthWatch &monthWatch();
    // The comparison with the database, shortened for the end-to-end checks.
    void setMonthCheckInterval(int ms);
    void ShowReminderNotice(int offset, const QString &title, const QString &message);
    ReminderCenter *reminders() const { return m_reminders; }
    // Timer3's tick and the minute of snooze, shortened for the end-to-end checks.
    void setReminderInterval(int ms);

    // The keyboard of the grid, and bringing the window up from below the others.
    MonthKeys *keys() const { return m_keys; }
    WindowSummoner *summoner() const { return m_summoner; }
    // The tray icon's tooltip: today's date (and lunar date), kept current.
    void refreshTrayToolTip();

public slots:
    void N1Click();
    // Query: the conditions dialog, then the task list.
    void N17Click();
    void N15Click();
    // Import from an iCalendar file (the shown month is built again when plans were
    // stored) and export of every plan to one.
    void N18Click();
    void N19Click();
    // Month navigation: "<", "!", ">" and the month picker.
    void Label4Click();
    void Label5Click();
    void Label3Click();
    void N8Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    Services m_services;

    void createControls();
    void createMenu();
    void connectReminders();
    void startReminders();
    void FormCreate();
    void runCreationSteps();
    void continueCreation();
    // Reads the user's holidays.txt (days off and make-up working days) if any, and
    // gives what the user should be told about it (empty when nothing).
    QString loadOfficialSchedule();
    void createMonthView();
    void showTodayNotice();
    void FormShow();
    void createEditing();
    void createCellInteraction();
    void createTrayIcon();
    void connectWebLabels();
    // Sizes the bottom panel's labels to their texts and places them from their real
    // widths; after every change of their texts or fonts.
    void placeHintLabels();

    // Layering.
    void setupLayering();
    std::unique_ptr<WindowLayering> m_layering;

    // Full screen, dragging and the window commands.
    void setupWindowCommands();
    void showFullScreenTree(bool on);

    ReminderCenter *m_reminders = nullptr;
    WindowDrag *m_drag = nullptr;
    void createKeyboardAccess();
    MonthKeys *m_keys = nullptr;
    WindowSummoner *m_summoner = nullptr;
    std::unique_ptr<MonthGrid> m_grid;
    std::unique_ptr<PlanEditing> m_editing;
    QFont m_formFont;
    PlanFetcher *m_planFetcher = nullptr;
    MonthWatch *m_monthWatch = nullptr;
};

// Makes the settings window of the program for this main window, hidden, and connects
// the menu command that shows it.
std::unique_ptr<TFColor> CreateSettingsDialog(TFVostrel &window);
// The same, made at the first use of the menu command and kept in `holder`, which
// must outlive the window's menu.
void CreateSettingsDialogOnDemand(TFVostrel &window, std::unique_ptr<TFColor> &holder);

// Sets or clears style bits of a control that has its native window (only the
// list's no-scroll style means something here).
void SetWindowStyleBits(QWidget *control, unsigned bits, bool on);

} // namespace vostrel
