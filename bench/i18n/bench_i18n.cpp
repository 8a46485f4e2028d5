// Converting the captions of one month (37 cells) for a Traditional Chinese reader.
// Target: all 37 under 50 µs.
#include "i18n/codepagetables.h"
#include "i18n/gb2312tobig5.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Captions shaped like those of February 2024: day, 日, lunar day, and on some days a
// solar term or festivals; cell 10 carries today's mark.
std::vector<std::string> monthCaptions()
{
    const char *lunarDays[] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八",
                               "初九", "初十", "十一", "十二", "十三", "十四", "十五", "十六",
                               "十七", "十八", "十九", "二十", "廿一", "廿二", "廿三", "廿四",
                               "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    std::vector<std::string> captions;
    for (int cell = 1; cell <= 37; ++cell) {
        // Days run from 1 to 29 and then start again, so cell 30 reads day 1 and cell 37 reads day
        // 8.
        const int day = (cell - 1) % 29 + 1;
        std::string caption = std::to_string(day) + "日";
        if (cell == 10)
            caption += " 今天";
        // The lunar index is offset by 21: cell 1 takes lunarDays[22], and cell 9 wraps to
        // lunarDays[0].
        caption += std::string(" ") + lunarDays[(cell + 21) % 30];
        if (cell == 4)
            caption += "立春";
        if (cell == 10)
            caption += "*春节";
        if (cell == 14)
            caption += " 情人节";
        if (cell == 19)
            caption += "雨水";
        if (cell == 24)
            caption += " 元宵节";
        captions.push_back(caption);
    }
    return captions;
}

// The same captions as GB2312 bytes, as the calendar tables hold them.
std::string toGb2312(const std::string &utf8)
{
    // ASCII bytes pass through unchanged; any other byte is taken as the lead of a three-byte
    // UTF-8 sequence.
    std::string gb;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            gb += utf8[i++];
            continue;
        }
        // Four bits come from the lead byte and six from each following byte: E4 B8 80 gives
        // 0x4000 | 0xE00 | 0 = 0x4E00.
        const char32_t cp = (b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
        const auto &index = vostrel::codepage::kGbIndexByUnicode;
        // This is a binary search by code point, so the table must be sorted by key.
        const auto it = std::lower_bound(index.begin(), index.end(), cp,
                                         [](const auto &p, char32_t c) { return p.key < c; });
        // The index value splits into row and cell of 94 each, both offset by 0xA1: value 94 gives
        // the bytes A2 A1.
        gb += static_cast<char>(0xA1 + it->value / 94);
        gb += static_cast<char>(0xA1 + it->value % 94);
        i += 3;
    }
    return gb;
}

void BM_MonthCaptionsToTraditionalUtf8(benchmark::State &state)
{
    // The captions are built before the loop, so only the conversion of all 37 is timed.
    const std::vector<std::string> captions = monthCaptions();
    for (auto _ : state) {
        for (const std::string &caption : captions)
            benchmark::DoNotOptimize(vostrel::ToTraditionalUtf8(caption));
    }
    // Each caption counts as one item, so every iteration adds 37.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(captions.size()));
}
BENCHMARK(BM_MonthCaptionsToTraditionalUtf8)->Unit(benchmark::kMicrosecond);

void BM_MonthCaptionsGbToBig5(benchmark::State &state)
{
    std::vector<std::string> captions;
    // The UTF-8 to GB2312 step runs once here, outside the timing.
    for (const std::string &caption : monthCaptions())
        captions.push_back(toGb2312(caption));
    for (auto _ : state) {
        for (const std::string &caption : captions)
            benchmark::DoNotOptimize(vostrel::GbToBig5(caption));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(captions.size()));
}
BENCHMARK(BM_MonthCaptionsGbToBig5)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
