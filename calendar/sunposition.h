#pragma once
// Where the Sun stands in the sky: its apparent geocentric longitude from the
// VSOP87 theory as abridged in J. Meeus, Astronomical Algorithms (2nd ed.,
// chapters 22, 25 and 27), and the moment it reaches a given longitude.
//
// Times on the dynamical scale are Julian Ephemeris Days (JDE, Terrestrial Time);
// civil times are the program's day numbers on a stated clock.

#include "calendar/daynumber.h"

namespace vostrel {

// Julian Day of day number 0 (30 December 1899, 00:00).
constexpr double kJulianDayOfDayZero = 2415018.5;

// Delta T = TT - UT in seconds for a decimal year (e.g. 2024.5), from the
// polynomials of F. Espenak and J. Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000" (NASA/TP-2006-214141), as published on NASA's eclipse
// web site ("Polynomial Expressions for Delta T"). Extrapolated by their long-term
// parabola outside -500..2150.
double DeltaTSeconds(double decimalYear);

// Nutation in longitude (Delta psi) in degrees at a JDE: the 63-term IAU 1980
// series (Meeus, Table 22.A).
double NutationInLongitude(double jde);

// Earth's heliocentric ecliptic coordinates for the mean equinox of date, from the
// abridged VSOP87 series (Meeus, Appendix III): longitude and latitude in radians,
// distance in astronomical units.
struct HeliocentricPosition {
    double longitude = 0;
    double latitude = 0;
    double radius = 0;
};
HeliocentricPosition EarthHeliocentric(double jde);

// The Sun's apparent geocentric longitude in degrees, 0 <= value < 360, at a JDE:
// VSOP87 position, conversion to the FK5 frame, nutation in longitude and
// aberration (Meeus, chapter 25, "higher accuracy").
double SunApparentLongitude(double jde);

// The JDE, near `guessJde` (within a few days), at which the Sun's apparent
// longitude equals `longitude` degrees; Meeus's iteration of chapter 27, run until
// the step is below a millisecond.
double SunLongitudeMoment(double longitude, double guessJde);

// Apparent longitude in degrees at which solar term `term` begins (0 = 小寒 at 285,
// 5 = 春分 at 0, 23 = 冬至 at 270).
double SolarTermLongitude(int term);

// The moment, in China Standard Time (UTC+8) as a day number, at which the Sun's
// apparent longitude reaches the longitude of term `term` (0..23) of Gregorian year
// `year`; NaN for a term outside 0..23. Accurate to a few seconds for 1900..2100
// (see tests/calendar/solarterm_apparent.py for the independent check).
DayNumber ApparentSolarTermMoment(int year, int term);

} // namespace vostrel
