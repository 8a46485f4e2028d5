#pragma once
// How large the main window may be and where it may lie: never smaller than the
// size at which the grid and the bottom panel are still drawn, never larger than the
// screens can show, and never wholly off every screen.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vostrel {

// The smallest cell that still shows its day caption and, in every language, its
// weekday header (the Japanese three-character names need 40 pixels), and the bottom
// panel's "<", "!", ">" and "+" (19-pixel glyphs 17 pixels down the panel) with the
// month beside them.
inline constexpr int kMinimumCellWidth = 40;
inline constexpr int kMinimumCellHeight = 36;
// 7 columns of 40 plus the 7 pixels the grid keeps free (287); 41 for the weekday
// headers, 20 below the grid, and 6 rows of 36 (277): the grid arithmetic gives back
// 40 by 36.
inline constexpr QSize kMinimumWindowSize{7 * kMinimumCellWidth + 7, 41 + 20 + 6 * kMinimumCellHeight};

// Part of the window that must lie on one screen for it to count as on the screens:
// enough to see it and take it with the mouse.
inline constexpr int kMinimumVisible = 30;

// wanted within [minimum, the bounding size of the screens]; a screen extent smaller
// than the minimum leaves the minimum.
QSize BoundedWindowSize(QSize wanted, QSize screensExtent, QSize minimum = kMinimumWindowSize);

// Where a window with the given geometry belongs: where it is when at least
// kMinimumVisible by kMinimumVisible pixels of it lie on one screen, else the top
// left of the primary screen.
QPoint PlacedOnScreens(const QRect &window, const QList<QRect> &screens, const QRect &primary);

// Sets the window's minimum and maximum sizes from the screens (so that every later
// resize, from settings or the settings dialog, stays within them) and follows the
// screens when they change.
void BoundWindowToScreens(QWidget *window);

// Moves a window that lies off every screen back onto the primary one.
void KeepOnScreens(QWidget *window);

} // namespace vostrel
