#pragma once
// The user's own schedule of official days off (holidays.txt in the data folder):
// read at start-up to amend the built-in one, with what the user should hear about
// it, and the hint for a year whose days nobody has given yet.

#include <QString>

namespace vostrel {

// Where the user's schedule file lives: holidays.txt in the user's data folder.
QString OfficialScheduleFilePath();
// The same for a text: the home folder written as "~".
QString OfficialScheduleFileShownPath();

// Makes the built-in schedule, amended by the file at `path`, the active one, and
// returns the message the user should read, in the language of `textBase`: the
// file could not be read (a folder, a pipe, a device, too large, no permission),
// or it was read and lines of it were skipped (naming the file and the lines). The
// empty text when all went well or there is no file. Only a regular file of at
// most kMaxScheduleFileBytes is read, so a pipe or a device there never stalls
// start-up. The reasons for each skipped line go to the debug log.
QString LoadUserOfficialSchedule(const QString &path, int textBase);

// The hint of a Chinese caption of a day of `year` and of the shown month's label
// when the official days of `year` are not known: "2027年的官方放假安排尚未公布…",
// naming the file to add them to. The empty text when they are known, for a year
// before the schedules begin, and in languages without the marks.
QString OfficialDaysUnknownHint(int year, int textBase);

} // namespace vostrel
