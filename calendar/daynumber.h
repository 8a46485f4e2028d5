#pragma once
// Day numbers: the count of days since 30 December 1899 (day 0), with the time of
// day as the fraction. Every date the program keeps in memory is one of these.

namespace vostrel {

using DayNumber = double;

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);

// Whole days since 30 December 1899 for a proleptic Gregorian date.
DayNumber EncodeDate(int year, int month, int day);
// Fraction of a day for a time of day.
DayNumber EncodeTime(int hour, int minute, int second = 0, int msec = 0);
DayNumber EncodeDateTime(const CivilDate &date, const ClockTime &time);

// The date part of a day number (the time of day is ignored).
CivilDate DecodeDate(DayNumber value);
// The time part, rounded to the nearest millisecond.
ClockTime DecodeTime(DayNumber value);

// Day number of the date only (time of day dropped).
DayNumber DateOf(DayNumber value);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(DayNumber value);

} // namespace vostrel
