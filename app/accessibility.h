#pragma once
// What the main window tells assistive technology: the names and descriptions of its
// controls in the interface language, and the spoken texts of the days and plans.

namespace vostrel {

class CellTree;
class TFVostrel;

// Names and describes the window's controls in its language (after each change of
// the shown month, which also sets the language texts).
void NameMainWindowControls(TFVostrel &window);

// The spoken texts of one cell: its day (date, lunar date, plans) as the cell's
// name and its day node's text, each plan entry's text, time, status and priority.
void SpeakCell(const TFVostrel &window, CellTree &tree);

} // namespace vostrel
