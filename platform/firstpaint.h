#pragma once
// The first frame of a window: work that can wait until the window is on the screen
// runs once its first painting is done.
//
// Start-up measurement: when the environment variable VOSTREL_FIRST_PAINT_MARK names a
// file, the moments a window is first mapped and first painted are written to it, on
// the system's monotonic clock in microseconds:
//   map <us>
//   paint <us>
// The start-up benchmark starts the program, then reads the file. Without the variable
// nothing is watched.

#include <functional>

class QWidget;

namespace vostrel {

// Runs `then` once, from the event loop, after the first paint pass of `window` (a
// top-level widget) has painted it and flushed it to the screen. Nothing runs if the
// window goes before it is painted. Call before the window is shown.
void AfterFirstFrame(QWidget *window, std::function<void()> then);

// Watches `window` for its first expose and its first finished painting. Call before
// the window is shown.
void MarkFirstPaintIfAsked(QWidget *window);

} // namespace vostrel
