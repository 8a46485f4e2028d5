// For the end-to-end check of lunar yearly plans: given a day, the day one lunar
// year before it whose lunar-yearly plan comes back on that day, and the three
// occurrences after it. Prints one "year month day" per line: the earlier day,
// then the three later ones.
#include "calendar/repeatrule.h"

#include <cstdio>
#include <cstdlib>

using namespace vostrel;

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: lunaryear YEAR MONTH DAY\n");
        return 2;
    }
    const int today = static_cast<int>(EncodeDate(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])));
    const RepeatRule lunar{RepeatKind::YearlyLunar, 1, 0, 0, 0};
    for (int begin = today - 400; begin < today - 300; ++begin) {
        const auto first = Occurrences(lunar, begin, today, today);
        if (first.size() != 1 || first[0].Index != 1)
            continue;
        const CivilDate b = DecodeDate(begin);
        std::printf("%d %d %d\n", b.year, b.month, b.day);
        for (DayNumber d : NextOccurrences(lunar, begin, today + 1, 3)) {
            const CivilDate c = DecodeDate(d);
            std::printf("%d %d %d\n", c.year, c.month, c.day);
        }
        return 0;
    }
    std::fprintf(stderr, "no lunar-yearly begin comes back on that day\n");
    return 1;
}
