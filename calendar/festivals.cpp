#include "calendar/festivals.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vostrel {

// Festivals and memorial days by Gregorian date: "mmdd", a mark ('*' for the two
// public holidays, else a space), then one or more names separated by spaces.
// The mark leads the returned text so that it separates it from a caption.
// Entries stand in date order; of two entries for one date the later one wins.
// clang-format off
inline constexpr std::array<std::string_view, 94> SolarFestivalTable = {
    "0101*新年元旦",
    "0202 世界湿地日",
    "0207 国际声援南非日",
    "0210 国际气象节",
    "0214 情人节",
    "0301 国际海豹日",
    "0303 全国爱耳日",
    "0308 国际妇女节",
    "0312 植树节 孙中山逝世纪念日",
    "0314 国际警察日",
    "0315 国际消费者权益日",
    "0317 中国国医节 国际航海日",
    "0321 世界森林日 消除种族歧视日",
    "0321 世界儿歌日",
    "0322 世界水日",
    "0323 世界气象日",
    "0324 世界防治结核病日",
    "0325 全国中小学生安全教育日",
    "0330 巴勒斯坦国土日",
    "0401 愚人节",
    "0407 世界卫生日",
    "0422 世界地球日",
    "0423 世界图书和版权日",
    "0424 亚非新闻工作者日",
    "0501 国际劳动节",
    "0504 中国五四青年节",
    "0505 碘缺乏病防治日",
    "0508 世界红十字日",
    "0512 国际护士节",
    "0515 国际家庭日",
    "0517 世界电信日",
    "0518 国际博物馆日",
    "0520 全国学生营养日",
    "0523 国际牛奶日",
    "0531 世界无烟日",
    "0601 国际儿童节",
    "0605 世界环境日",
    "0606 全国爱眼日",
    "0617 防治荒漠化和干旱日",
    "0623 国际奥林匹克日",
    "0625 全国土地日",
    "0626 国际反毒品日",
    "0701 中国共产党建党日 世界建筑日",
    "0707 中国人民抗日战争纪念日",
    "0711 世界人口日",
    "0730 非洲妇女日",
    "0801 中国建军节",
    "0808 中国男子节(爸爸节)",
    "0815 日本正式宣布无条件投降日",
    "0908 国际扫盲日 国际新闻工作者日",
    "0910 教师节",
    "0914 世界清洁地球日",
    "0916 国际臭氧层保护日",
    "0918 九·一八事变纪念日",
    "0920 国际爱牙日",
    "0927 世界旅游日",
    "1001*国庆节 世界音乐日 国际老人节",
    "1001 国际音乐日",
    "1002 国际和平与民主自由斗争日",
    "1004 世界动物日",
    "1008 全国高血压日",
    "1008 世界视觉日",
    "1009 世界邮政日 万国邮联日",
    "1010 辛亥革命纪念日 世界精神卫生日",
    "1013 世界保健日 国际教师节",
    "1014 世界标准日",
    "1015 国际盲人节(白手杖节)",
    "1016 世界粮食日",
    "1017 世界消除贫困日",
    "1022 世界传统医药日",
    "1024 联合国日 世界发展信息日",
    "1031 世界勤俭日",
    "1107 十月社会主义革命纪念日",
    "1108 中国记者日",
    "1109 全国消防安全宣传教育日",
    "1110 世界青年节",
    "1111 国际科学与和平周",
    "1112 孙中山诞辰纪念日",
    "1114 世界糖尿病日",
    "1117 国际大学生节 世界学生节",
    "1121 世界问候日 世界电视日",
    "1129 国际声援巴勒斯坦人民国际日",
    "1201 世界艾滋病日",
    "1203 世界残疾人日",
    "1205 国际经济和社会发展志愿人员日",
    "1208 国际儿童电视日",
    "1209 世界足球日",
    "1210 世界人权日",
    "1212 西安事变纪念日",
    "1213 南京大屠杀(1937年)纪念日！！",
    "1221 国际篮球日",
    "1224 平安夜",
    "1225 圣诞节",
    "1229 国际生物多样性日",
};

// Traditional festivals by lunar month and day, in the same form.
inline constexpr std::array<std::string_view, 9> LunarFestivalTable = {
    "0101*春节",
    "0115 元宵节",
    "0505 端午节",
    "0707 七夕情人节",
    "0715 中元节",
    "0815 中秋节",
    "0909 重阳节",
    "1208 腊八节",
    "1224 小年",
};
// clang-format on

// New Year's Eve has no fixed day: it is the last day of lunar month 12.
inline constexpr std::string_view NewYearsEve = "*除夕";

namespace {

constexpr int digit(char c)
{
    return c - '0';
}

constexpr int entryMonth(std::string_view entry)
{
    return digit(entry[0]) * 10 + digit(entry[1]);
}

constexpr int entryDay(std::string_view entry)
{
    return digit(entry[2]) * 10 + digit(entry[3]);
}

// For every month and day of the year, the index of the last solar entry of that
// date, or -1; built at compile time so that a lookup reads one cell.
constexpr std::array<int8_t, 13 * 32> makeSolarIndex()
{
    std::array<int8_t, 13 * 32> index{};
    for (auto &cell : index)
        cell = -1;
    for (size_t i = 0; i < SolarFestivalTable.size(); ++i) {
        const std::string_view entry = SolarFestivalTable[i];
        index[static_cast<size_t>(entryMonth(entry) * 32 + entryDay(entry))] = static_cast<int8_t>(i);
    }
    return index;
}

constexpr std::array<int8_t, 13 * 32> kSolarIndex = makeSolarIndex();

// Day numbers from 1 January 1 to 31 December 9999, the dates that can be decoded.
constexpr double kFirstDecodableDay = -693593.0;
constexpr double kLastDecodableDay = 2958465.0;

} // namespace

std::string SolarFestival(DayNumber date)
{
    if (!(date >= kFirstDecodableDay && date < kLastDecodableDay + 1.0))
        return {};
    const CivilDate civil = DecodeDate(date);
    const int found = kSolarIndex[static_cast<size_t>(civil.month * 32 + civil.day)];
    if (found < 0)
        return {};
    return std::string(SolarFestivalTable[static_cast<size_t>(found)].substr(4));
}

std::string LunarFestival(const LunarDate &date)
{
    // A festival is kept once a year, in the ordinary month: the same day of a leap
    // month that follows it is an ordinary day (a second 端午 a month later would be
    // wrong on every printed calendar).
    if (!date.IsLeap) {
        for (const std::string_view entry : LunarFestivalTable)
            if (entryMonth(entry) == date.Month && entryDay(entry) == date.Day)
                return std::string(entry.substr(4));
    }
    if (date.Month == 12 && date.Day >= 1) {
        const bool lastMonth = date.IsLeap || LeapMonth(date.Year) != 12;
        const int length = date.IsLeap ? LeapMonthDays(date.Year) : LunarMonthDays(date.Year, 12);
        if (lastMonth && date.Day == length)
            return std::string(NewYearsEve);
    }
    return {};
}

} // namespace vostrel
