/*
 * Computes the Sun's apparent geocentric longitude and finds the moment it reaches a chosen
 * longitude, so that a solar term can be dated in China Standard Time. EarthHeliocentric sums the
 * VSOP87 series tables into the Earth's position. SunApparentLongitude turns that into the Sun's
 * direction and adds the FK5, nutation and aberration corrections, and SunLongitudeMoment iterates
 * on that longitude. ApparentSolarTermMoment links them: it seeds the iteration with the mean-year
 * moment, converts between local civil time, Universal Time and dynamical time with Delta T, and
 * returns a day number. The tables are read-only constants and nothing is cached here, so every
 * call stands on its own.
 */
#include "calendar/sunposition.h"

#include "calendar/solarterms.h"

#include <array>
#include <cmath>
#include <limits>

namespace vostrel {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Multiplying by kDegree turns degrees into radians; dividing by it turns radians back into
// degrees, as SunApparentLongitude does with the heliocentric longitude.
constexpr double kDegree = kPi / 180.0;
constexpr double kArcsecond = kDegree / 3600.0;
// Julian Day of the J2000.0 epoch; both the VSOP87 and the nutation time arguments count from it.
constexpr double kJ2000 = 2451545.0;
constexpr double kSecondsPerDay = 86400.0;
// China Standard Time is UTC+8 all year.
constexpr double kChinaStandardTimeOffset = 8.0 / 24.0;

// One term A cos(B + C tau) of a VSOP87 series; A in 1e-8 radians or AU.
struct VsopTerm {
    // One term adds a * cos(b + c * tau): a is the amplitude in 1e-8 units, b the phase in radians
    // and c the rate in radians per Julian millennium, tau being millennia from J2000.
    double a, b, c;
};

// The Earth's periodic terms, VSOP87 abridged as in J. Meeus, Astronomical
// Algorithms, 2nd ed., Appendix III (also Table A4.2 of Reda and Andreas, "Solar
// Position Algorithm for Solar Radiation Applications", NREL/TP-560-34302).
// clang-format off
inline constexpr std::array<VsopTerm, 64> kL0 = {{
    {175347046, 0, 0},             {3341656, 4.6692568, 6283.07585}, {34894, 4.6261, 12566.1517},
    {3497, 2.7441, 5753.3849},     {3418, 2.8289, 3.5231},           {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},     {2343, 6.1352, 3930.2097},        {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.691},       {1199, 1.1096, 1577.3435},        {990, 5.233, 5884.927},
    {902, 2.045, 26.298},          {857, 3.508, 398.149},            {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},        {505, 4.583, 18849.228},          {492, 4.205, 775.523},
    {357, 2.92, 0.067},            {317, 5.849, 11790.629},          {284, 1.899, 796.298},
    {271, 0.315, 10977.079},       {243, 0.345, 5486.778},           {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},        {202, 2.458, 6069.777},           {156, 0.833, 213.299},
    {132, 3.411, 2942.463},        {126, 1.083, 20.775},             {115, 0.645, 0.98},
    {103, 0.636, 4694.003},        {102, 0.976, 15720.839},          {102, 4.267, 7.114},
    {99, 6.21, 2146.17},           {98, 0.68, 155.42},               {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},            {85, 3.67, 71430.7},              {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},          {75, 1.76, 5088.63},              {74, 3.5, 3154.69},
    {74, 4.68, 801.82},            {70, 0.83, 9437.76},              {62, 3.98, 8827.39},
    {61, 1.82, 7084.9},            {57, 2.78, 6286.6},               {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},           {52, 0.19, 12139.55},             {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},           {49, 0.49, 1194.45},              {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},           {39, 6.17, 10447.39},             {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},           {36, 1.71, 2352.87},              {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},          {30, 0.44, 83996.85},             {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
}};
// kL1 to kL5 are the coefficients of tau, tau squared and so on in the longitude power series that
// EarthHeliocentric builds, kL0 being its constant term.
inline constexpr std::array<VsopTerm, 34> kL1 = {{
    {628331966747, 0, 0},          {206059, 2.678235, 6283.07585},   {4303, 2.6351, 12566.1517},
    {425, 1.59, 3.523},            {119, 5.796, 26.298},             {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},          {72, 1.14, 529.69},               {68, 1.87, 398.15},
    {67, 4.41, 5507.55},           {59, 2.89, 5223.69},              {56, 2.17, 155.42},
    {45, 0.4, 796.3},              {36, 0.47, 775.52},               {29, 2.65, 7.11},
    {21, 5.34, 0.98},              {19, 1.85, 5486.78},              {19, 4.97, 213.3},
    {17, 2.99, 6275.96},           {16, 0.03, 2544.31},              {16, 1.43, 2146.17},
    {15, 1.21, 10977.08},          {12, 2.83, 1748.02},              {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},           {12, 2.08, 4694.0},               {11, 0.77, 553.57},
    {10, 1.3, 6286.6},             {10, 4.24, 1349.87},              {9, 2.7, 242.73},
    {9, 5.64, 951.72},             {8, 5.3, 2352.87},                {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
}};
inline constexpr std::array<VsopTerm, 20> kL2 = {{
    {52919, 0, 0},                 {8720, 1.0721, 6283.0758},        {309, 0.867, 12566.152},
    {27, 0.05, 3.52},              {16, 5.19, 26.3},                 {16, 3.68, 155.42},
    {10, 0.76, 18849.23},          {9, 2.06, 77713.77},              {7, 0.83, 775.52},
    {5, 4.66, 1577.34},            {4, 1.03, 7.11},                  {4, 3.44, 5573.14},
    {3, 5.14, 796.3},              {3, 6.05, 5507.55},               {3, 1.19, 242.73},
    {3, 6.12, 529.69},             {3, 0.31, 398.15},                {3, 2.28, 553.57},
    {2, 4.38, 5223.69},            {2, 3.75, 0.98},
}};
inline constexpr std::array<VsopTerm, 7> kL3 = {{
    {289, 5.844, 6283.076},        {35, 0, 0},                       {17, 5.49, 12566.15},
    {3, 5.2, 155.42},              {1, 4.72, 3.52},                  {1, 5.3, 18849.23},
    {1, 5.97, 242.73},
}};
inline constexpr std::array<VsopTerm, 3> kL4 = {{
    {114, 3.142, 0},               {8, 4.13, 6283.08},               {1, 3.84, 12566.15},
}};
inline constexpr std::array<VsopTerm, 1> kL5 = {{
    {1, 3.14, 0},
}};
// Latitude has only the B0 and B1 series; SunApparentLongitude never reads latitude, so these only
// affect the position EarthHeliocentric returns.
inline constexpr std::array<VsopTerm, 5> kB0 = {{
    {280, 3.199, 84334.662},       {102, 5.422, 5507.553},           {80, 3.88, 5223.69},
    {44, 3.7, 2352.87},            {32, 4.0, 1577.34},
}};
inline constexpr std::array<VsopTerm, 2> kB1 = {{
    {9, 3.9, 5507.55},             {6, 1.73, 5223.69},
}};
// Radius vector in 1e-8 AU; SunApparentLongitude uses the distance only to scale the aberration.
inline constexpr std::array<VsopTerm, 40> kR0 = {{
    {100013989, 0, 0},             {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517},
    {3084, 5.1985, 77713.7715},    {1628, 1.1739, 5753.3849},        {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.77},        {542, 4.564, 3930.21},            {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},        {329, 5.9, 5223.694},             {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},       {212, 5.847, 1577.344},           {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},       {110, 5.055, 5486.778},           {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},          {86, 1.27, 161000.69},            {65, 0.27, 17260.15},
    {63, 0.92, 529.69},            {57, 2.01, 83996.85},             {56, 5.24, 71430.7},
    {49, 3.25, 2544.31},           {47, 2.58, 775.52},               {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},           {39, 5.36, 4694.0},               {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},          {37, 4.9, 12139.55},              {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},           {33, 0.24, 7084.9},               {32, 0.18, 5088.63},
    {32, 1.78, 398.15},            {28, 1.21, 6286.6},               {28, 1.9, 6279.55},
    {26, 4.59, 10447.39},
}};
inline constexpr std::array<VsopTerm, 10> kR1 = {{
    {103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517},       {702, 3.142, 0},
    {32, 1.02, 18849.23},          {31, 2.84, 5507.55},              {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},           {10, 5.91, 10977.08},             {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
}};
inline constexpr std::array<VsopTerm, 6> kR2 = {{
    {4359, 5.7846, 6283.0758},     {124, 5.579, 12566.152},          {12, 3.14, 0},
    {9, 3.63, 77713.77},           {6, 1.87, 5573.14},               {3, 5.47, 18849.23},
}};
inline constexpr std::array<VsopTerm, 2> kR3 = {{
    {145, 4.273, 6283.076},        {7, 3.92, 12566.15},
}};
inline constexpr std::array<VsopTerm, 1> kR4 = {{
    {4, 2.56, 6283.08},
}};

// Nutation in longitude, IAU 1980 theory (Meeus, Table 22.A): the multiples of
// D, M, M', F and Omega in the argument, and the coefficient A + B T of its sine
// in units of 0.0001 arcsecond.
struct NutationTerm {
    // Integer multiples of the five fundamental arguments; their weighted sum is the argument of
    // this row's sine.
    signed char d, m, mp, f, om;
    // a is the constant part and b the change per Julian century of the sine's coefficient, both
    // in 0.0001 arcsecond.
    double a, b;
};
inline constexpr std::array<NutationTerm, 63> kNutation = {{
    { 0,  0,  0,  0,  1, -171996, -174.2}, {-2,  0,  0,  2,  2, -13187, -1.6},
    { 0,  0,  0,  2,  2,   -2274,   -0.2}, { 0,  0,  0,  0,  2,   2062,  0.2},
    { 0,  1,  0,  0,  0,    1426,   -3.4}, { 0,  0,  1,  0,  0,    712,  0.1},
    {-2,  1,  0,  2,  2,    -517,    1.2}, { 0,  0,  0,  2,  1,   -386, -0.4},
    { 0,  0,  1,  2,  2,    -301,      0}, {-2, -1,  0,  2,  2,    217, -0.5},
    {-2,  0,  1,  0,  0,    -158,      0}, {-2,  0,  0,  2,  1,    129,  0.1},
    { 0,  0, -1,  2,  2,     123,      0}, { 2,  0,  0,  0,  0,     63,    0},
    { 0,  0,  1,  0,  1,      63,    0.1}, { 2,  0, -1,  2,  2,    -59,    0},
    { 0,  0, -1,  0,  1,     -58,   -0.1}, { 0,  0,  1,  2,  1,    -51,    0},
    {-2,  0,  2,  0,  0,      48,      0}, { 0,  0, -2,  2,  1,     46,    0},
    { 2,  0,  0,  2,  2,     -38,      0}, { 0,  0,  2,  2,  2,    -31,    0},
    { 0,  0,  2,  0,  0,      29,      0}, {-2,  0,  1,  2,  2,     29,    0},
    { 0,  0,  0,  2,  0,      26,      0}, {-2,  0,  0,  2,  0,    -22,    0},
    { 0,  0, -1,  2,  1,      21,      0}, { 0,  2,  0,  0,  0,     17, -0.1},
    { 2,  0, -1,  0,  1,      16,      0}, {-2,  2,  0,  2,  2,    -16,  0.1},
    { 0,  1,  0,  0,  1,     -15,      0}, {-2,  0,  1,  0,  1,    -13,    0},
    { 0, -1,  0,  0,  1,     -12,      0}, { 0,  0,  2, -2,  0,     11,    0},
    { 2,  0, -1,  2,  1,     -10,      0}, { 2,  0,  1,  2,  2,     -8,    0},
    { 0,  1,  0,  2,  2,       7,      0}, {-2,  1,  1,  0,  0,     -7,    0},
    { 0, -1,  0,  2,  2,      -7,      0}, { 2,  0,  0,  2,  1,     -7,    0},
    { 2,  0,  1,  0,  0,       6,      0}, {-2,  0,  2,  2,  2,      6,    0},
    {-2,  0,  1,  2,  1,       6,      0}, { 2,  0, -2,  0,  1,     -6,    0},
    { 2,  0,  0,  0,  1,      -6,      0}, { 0, -1,  1,  0,  0,      5,    0},
    {-2, -1,  0,  2,  1,      -5,      0}, {-2,  0,  0,  0,  1,     -5,    0},
    { 0,  0,  2,  2,  1,      -5,      0}, {-2,  0,  2,  0,  1,      4,    0},
    {-2,  1,  0,  2,  1,       4,      0}, { 0,  0,  1, -2,  0,      4,    0},
    {-1,  0,  1,  0,  0,      -4,      0}, {-2,  1,  0,  0,  0,     -4,    0},
    { 1,  0,  0,  0,  0,      -4,      0}, { 0,  0,  1,  2,  0,      3,    0},
    { 0,  0, -2,  2,  2,      -3,      0}, {-1, -1,  1,  0,  0,     -3,    0},
    { 0,  1,  1,  0,  0,      -3,      0}, { 0, -1,  1,  2,  2,     -3,    0},
    { 2, -1, -1,  2,  2,      -3,      0}, { 0,  0,  3,  2,  2,     -3,    0},
    { 2, -1,  0,  2,  2,      -3,      0},
}};
// clang-format on

template <size_t N>
double sumSeries(const std::array<VsopTerm, N> &terms, double tau)
{
    // The sum stays in the table's 1e-8 units; EarthHeliocentric scales it once after combining
    // all series.
    double sum = 0;
    for (const VsopTerm &t : terms)
        sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// An angle in degrees brought into [0, 360).
double normalizedDegrees(double degrees)
{
    // std::fmod keeps the sign of its argument, so -30 gives -30 and is lifted to 330, while 720
    // gives 0; one added 360 suffices because fmod's result lies strictly between -360 and 360.
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Evaluates c0 + c1 x + c2 x^2 + ... with the coefficients listed constant first; for x = 2 and
// {1, 3, 5}, the steps give 5, then 13, then 27.
double polynomial(double x, std::initializer_list<double> coefficients)
{
    // Horner's rule over the coefficients from the constant term up.
    double result = 0;
    for (auto it = std::rbegin(coefficients); it != std::rend(coefficients); ++it)
        result = result * x + *it;
    return result;
}

} // namespace

// The branches are tested in rising order, so each covers the years from the previous bound up to
// its own; y is a decimal year, so 1999.5 falls in the branch before 2005 with x = -0.5.
double DeltaTSeconds(double y)
{
    // Espenak and Meeus (2006); each branch as published, in seconds.
    if (y < -500 || y >= 2150) {
        // Outside the fitted range the parabola centred on 1820 applies: for y = 2200, u = 3.8 and
        // the result is -20 + 32 * 14.44, about 442 seconds.
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 500) {
        return polynomial(y / 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452,
                                    0.022174192, 0.0090316521});
    }
    if (y < 1600) {
        return polynomial((y - 1000) / 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463,
                                             -0.005050998, 0.0083572073});
    }
    // From 1600 on the polynomials take years rather than centuries as their variable.
    if (y < 1700)
        return polynomial(y - 1600, {120, -0.9808, -0.01532, 1.0 / 7129});
    if (y < 1800)
        return polynomial(y - 1700, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000});
    if (y < 1860) {
        return polynomial(y - 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                     0.0000121272, -0.0000001699, 0.000000000875});
    }
    if (y < 1900) {
        return polynomial(y - 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624,
                                     1.0 / 233174});
    }
    if (y < 1920)
        return polynomial(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941)
        return polynomial(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961)
        return polynomial(y - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
    if (y < 1986)
        return polynomial(y - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
    if (y < 2005) {
        return polynomial(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814,
                                     0.00002373599});
    }
    if (y < 2050)
        return polynomial(y - 2000, {62.92, 0.32217, 0.005589});
    // From 2050 to 2150 the parabola less a term that falls to zero at 2150, so the value meets
    // the outer parabola there without a jump.
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double NutationInLongitude(double jde)
{
    // Julian centuries of 36525 days from J2000, the time argument of the nutation series and the
    // five fundamental arguments below.
    const double t = (jde - kJ2000) / 36525.0;
    // Meeus (22.1): mean elongation of the Moon, mean anomalies of the Sun and the
    // Moon, the Moon's argument of latitude, the longitude of its ascending node.
    const double d = (297.85036 + 445267.111480 * t - 0.0019142 * t * t + t * t * t / 189474) * kDegree;
    const double m = (357.52772 + 35999.050340 * t - 0.0001603 * t * t - t * t * t / 300000) * kDegree;
    const double mp = (134.96298 + 477198.867398 * t + 0.0086972 * t * t + t * t * t / 56250) * kDegree;
    const double f = (93.27191 + 483202.017538 * t - 0.0036825 * t * t + t * t * t / 327270) * kDegree;
    const double om = (125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000) * kDegree;
    double sum = 0;
    for (const NutationTerm &n : kNutation)
        sum += (n.a + n.b * t) * std::sin(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om);
    // 0.0001 gives arcseconds and 3600 degrees: the leading row alone, -171996, is about -17.2
    // arcseconds or -0.00478 degrees.
    return sum * 0.0001 / 3600.0;
}

HeliocentricPosition EarthHeliocentric(double jde)
{
    // Julian millennia from J2000, the unit in which the series rates c are expressed.
    const double tau = (jde - kJ2000) / 365250.0;
    // Each series sum becomes one coefficient of the power series in tau, so L = L0 + L1 tau + ...
    // + L5 tau^5; the longitude is not reduced to one turn here.
    const double l = polynomial(tau, {sumSeries(kL0, tau), sumSeries(kL1, tau), sumSeries(kL2, tau),
                                      sumSeries(kL3, tau), sumSeries(kL4, tau), sumSeries(kL5, tau)});
    const double b = polynomial(tau, {sumSeries(kB0, tau), sumSeries(kB1, tau)});
    const double r = polynomial(tau, {sumSeries(kR0, tau), sumSeries(kR1, tau), sumSeries(kR2, tau),
                                      sumSeries(kR3, tau), sumSeries(kR4, tau)});
    // Removing the tables' 1e-8 scale gives radians for the angles and astronomical units for the
    // distance.
    return {l * 1e-8, b * 1e-8, r * 1e-8};
}

double SunApparentLongitude(double jde)
{
    const HeliocentricPosition earth = EarthHeliocentric(jde);
    // The Sun seen from the Earth: the opposite direction (Meeus 25.b).
    const double geometric = earth.longitude / kDegree + 180.0;
    // To the FK5 frame (Meeus 32.3): a constant -0.09033" in longitude.
    const double fk5 = geometric - 0.09033 / 3600.0;
    // Aberration: -20.4898" / R (Meeus 25.10).
    const double aberration = -20.4898 / 3600.0 / earth.radius;
    // Every correction is in degrees; only the final sum is brought into [0, 360), since the
    // heliocentric longitude may span many turns.
    return normalizedDegrees(fk5 + NutationInLongitude(jde) + aberration);
}

double SunLongitudeMoment(double longitude, double guessJde)
{
    // Meeus (27): correct by 58 sin(target - lambda) days until the step is below a
    // millisecond. The Sun moves about 1/58 radian a day; the rate varies by some
    // 3 per cent over the year, so each step gains about a factor of 30.
    double jde = guessJde;
    // At most 30 passes; if the step has not fallen below the limit by then, the last estimate is
    // returned as it stands.
    for (int i = 0; i < 30; ++i) {
        // The sine bounds the step and wraps the difference: a target of 0 with the Sun at 359.9
        // gives sin(0.1 degree) and a forward step of about 0.1 day, not a jump of a whole year
        // back.
        const double step = 58.0 * std::sin((longitude - SunApparentLongitude(jde)) * kDegree);
        jde += step;
        // 1e-3 / 86400 is one millisecond expressed in days.
        if (std::fabs(step) < 1e-3 / kSecondsPerDay)
            break;
    }
    return jde;
}

double SolarTermLongitude(int term)
{
    // 15 degrees per term counted from 285: term 2 gives 315, term 18 gives 555, which wraps to
    // 195.
    return normalizedDegrees(285.0 + 15.0 * term);
}

DayNumber ApparentSolarTermMoment(int year, int term)
{
    // Same range test as SolarTermMoment, so both return NaN for exactly the same terms.
    if (term < 0 || term > 23)
        return std::numeric_limits<double>::quiet_NaN();
    // The mean-year moment lies within a day or two of the true one and starts the
    // iteration near the right crossing.
    DayNumber guess = SolarTermMoment(year, term);
    // trunc keeps the whole-day part and adding the fraction's size moves the moment forward
    // again, undoing the away-from-zero encoding before any arithmetic on time.
    if (guess < 0.0) // back to a linear count: day -5 at 18:00 is -4.25
        guess = std::trunc(guess) + std::fabs(guess - std::trunc(guess));
    // An approximate decimal year from a Julian Day, used only to choose and evaluate the Delta T
    // polynomial.
    const auto decimalYear = [](double jd) { return 2000.0 + (jd - kJ2000) / 365.2425; };
    // Local day number to Julian Day, then eight hours back to Universal Time; the next line adds
    // Delta T to reach the dynamical time the series expect.
    double jdeGuess = guess + kJulianDayOfDayZero - kChinaStandardTimeOffset;
    jdeGuess += DeltaTSeconds(decimalYear(jdeGuess)) / kSecondsPerDay;
    const double jde = SunLongitudeMoment(SolarTermLongitude(term), jdeGuess);
    // Back from dynamical time to Universal Time, with Delta T evaluated at the found moment
    // rather than at the guess.
    const double jdUt = jde - DeltaTSeconds(decimalYear(jde)) / kSecondsPerDay;
    // Julian Day back to a day number and eight hours forward to China Standard Time.
    const double local = jdUt - kJulianDayOfDayZero + kChinaStandardTimeOffset;
    if (local >= 0.0)
        return local;
    // Before day 0 the time of day counts away from zero (see SolarTermMoment).
    const double day = std::floor(local);
    return day - (local - day);
}

} // namespace vostrel
