// Cost of the calendar captions: every day of 1900..2100 as the month view would
// caption it (lunar date, solar term, festivals, official days off), the lunar
// conversion alone, the Japanese holidays, and the solar terms of a year that the
// generated table does not hold.

#include "calendar/chinesecalendar.h"
#include "calendar/sunposition.h"

#include <benchmark/benchmark.h>

#include <cstddef>

using namespace vostrel;

namespace {

const DayNumber kFirstDay = EncodeDate(1900, 1, 1);
const DayNumber kLastDay = EncodeDate(2100, 12, 31);

void BM_GregorianToLunar(benchmark::State &state)
{
    int64_t calls = 0;
    for (auto _ : state) {
        for (int day = kFirstLunarDay; day < kEndLunarDay; ++day) {
            const LunarDate lunar = GregorianToLunar(day);
            benchmark::DoNotOptimize(lunar);
        }
        calls += kEndLunarDay - kFirstLunarDay;
    }
    state.counters["per_call"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GregorianToLunar)->Unit(benchmark::kMillisecond);

void BM_CaptionsAllDays(benchmark::State &state)
{
    for (auto _ : state) {
        size_t bytes = 0;
        for (DayNumber day = kFirstDay; day <= kLastDay; ++day) {
            const LunarDate lunar = GregorianToLunar(day);
            bytes += LunarDayName(lunar.Day).size();
            bytes += SolarTermName(day).size();
            bytes += SolarFestival(day).size();
            bytes += LunarFestival(lunar).size();
            bytes += CyclicalYearName(lunar.Year).size();
            const OfficialDay official = OfficialDayOf(day);
            bytes += OfficialDayMark(official.kind).size();
            bytes += OfficialDayHint(official).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["days"] = kLastDay - kFirstDay + 1;
}
BENCHMARK(BM_CaptionsAllDays)->Unit(benchmark::kMillisecond);

// The Japanese captions: the public holiday of every day.
void BM_JapaneseHolidaysAllDays(benchmark::State &state)
{
    for (auto _ : state) {
        size_t bytes = 0;
        for (DayNumber day = kFirstDay; day <= kLastDay; ++day)
            bytes += JapaneseHoliday(day).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["days"] = kLastDay - kFirstDay + 1;
}
BENCHMARK(BM_JapaneseHolidaysAllDays)->Unit(benchmark::kMillisecond);

// The term days of a year outside the generated table, computed from the Sun's
// position (the cost of the first caption of such a year).
void BM_ApparentTermMomentsOfAYear(benchmark::State &state)
{
    for (auto _ : state) {
        for (int term = 0; term < 24; ++term)
            benchmark::DoNotOptimize(ApparentSolarTermMoment(2200, term));
    }
}
BENCHMARK(BM_ApparentTermMomentsOfAYear)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
