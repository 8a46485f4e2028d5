#pragma once
// What the windows need from outside themselves, handed in at construction instead of
// being set globally: the day it is, the moment the reminder check asks about, the
// error and message boxes, the chime, the opener of web addresses and files, the
// plan editor and the program's folder. A default-made Services holds the real ones;
// a test makes its own and replaces only what it watches, so nothing is left to reset
// between tests.
//
// The main window is given one and passes it on to every window it opens.

#include "calendar/daynumber.h"
#include "forms/occurrencescope.h"
#include "forms/userchoices.h"
#include "storage/plans.h"
#include "web/openurl.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace vostrel {

using ShowText = std::function<void(const QString &)>;

struct Services {
    // The real services: the wall clock, the desktop's boxes, browser and sound, and
    // the folder of the running executable.
    Services();

    // Today's date; a time of day it carries is ignored. The month view marks it and
    // the add command starts on it.
    std::function<DayNumber()> today;
    // The current moment for the reminder check and the embedded engine's Now().
    // Called on the fetch thread as well as the window's: a replacement must be safe
    // to call from any thread (read what the window's thread writes atomically).
    std::function<DayNumber()> databaseClock;
    // Shows an error; the error boundary gives it the text in its final form.
    ShowText errorBox;
    // Shows one of the program's own messages (a plan that could not be stored).
    ShowText messageBox;
    // Asks a yes/no question over the given window; true for Yes.
    std::function<bool(QWidget *, const QString &)> question;
    // Asks whether a change or deletion of a repeating plan's occurrence is meant for
    // this one or all of them, in the language of the text base.
    std::function<OccurrenceScope(QWidget *, int textBase, bool deleting)> occurrenceScope;
    // Chooses a file to read or (`save`) to write; empty when cancelled.
    FilePicker chooseFile;
    // Runs a filled dialog modally and gives its result (QDialog::Accepted or Rejected).
    std::function<int(QDialog &)> runDialog;
    // Starts the chime of a reminder.
    std::function<void()> chime;
    // Opens web addresses and exported files.
    UrlOpener openUrl;
    // Opens the editor of a stored plan, as the task list's double click does. Empty:
    // the main window's own editor.
    std::function<void(const PlanRecord &)> openEditor;
    // Where dbset.ini, the embedded database and the background picture are found and
    // written (see storage/storagepaths.h).
    QString programFolder;
};

} // namespace vostrel
