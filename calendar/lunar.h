#pragma once
// Gregorian to Chinese lunar dates for the lunar years 1900..2100, from one packed
// table of month lengths and leap months.

#include "calendar/daynumber.h"

#include <cstdint>

namespace vostrel {

// A date of the Chinese lunar calendar. All fields zero means "no lunar date"
// (the Gregorian date lay outside the table).
struct LunarDate {
    int32_t Year = 0;  // named by the Gregorian year in which the lunar year begins
    int32_t Month = 0; // 1..12; a leap month carries the number of the month it follows
    int32_t Day = 0;   // 1..30
    bool IsLeap = false;
};

bool operator==(const LunarDate &a, const LunarDate &b);
bool operator!=(const LunarDate &a, const LunarDate &b);

// First and last lunar year of the table.
constexpr int kFirstLunarYear = 1900;
constexpr int kLastLunarYear = 2100;

// Day 32 is 31 January 1900 (lunar 1900-01-01); day 73416 is 1 January 2101.
constexpr int kFirstLunarDay = 32;
constexpr int kEndLunarDay = 73416;

// The lunar date of a day; the time of day is ignored. Outside 31 January 1900 ..
// 31 December 2100 the result is the all-zero LunarDate.
LunarDate GregorianToLunar(DayNumber date);

// The day of a lunar date (the inverse of GregorianToLunar), or 0 when the date
// does not exist: a leap flag on a month that is not the year's leap month, a day
// beyond the month's length, a year outside the table or a day after 31 December 2100.
DayNumber LunarToGregorian(const LunarDate &date);

// The helpers below answer 0 for a year outside 1900..2100.

// Days of the lunar year (353..355 or 383..385).
int LunarYearDays(int year);
// Length of ordinary month `month` (29 or 30); a month of 1 or less reads month 1,
// a month above 12 gives 0.
int LunarMonthDays(int year, int month);
// Number of the year's leap month 1..12, or 0.
int LeapMonth(int year);
// Length of the year's leap month (29 or 30), or 0 without one.
int LeapMonthDays(int year);

} // namespace vostrel
