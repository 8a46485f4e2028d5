// Cost of the Chinese calendar captions: every day of 1900..2100 as the month
// view would caption it, and the lunar conversion alone.

#include "calendar/chinesecalendar.h"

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
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["days"] = kLastDay - kFirstDay + 1;
}
BENCHMARK(BM_CaptionsAllDays)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
