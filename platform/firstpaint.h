#pragma once
// Start-up measurement: when the environment variable VOSTREL_FIRST_PAINT_MARK names a
// file, the moments a window is first mapped and first painted are written to it, on
// the system's monotonic clock in microseconds:
//   map <us>
//   paint <us>
// The start-up benchmark starts the program, then reads the file. Without the variable
// nothing is watched.

class QWidget;

namespace vostrel {

// Watches `window` (a top-level widget) for its first expose and its first finished
// painting. Call before the window is shown.
void MarkFirstPaintIfAsked(QWidget *window);

} // namespace vostrel
