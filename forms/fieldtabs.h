#pragma once
// Tab in a date or time picker goes on to the next field, as in every other field;
// the picker's year, month and day (or hour, minute, second) are chosen with the
// Left and Right keys. (Qt's pickers would step through their sections with Tab.)

class QWidget;

namespace vostrel {

// For every date and time picker of the dialog, now there.
void TabLeavesPickers(QWidget *dialog);

} // namespace vostrel
