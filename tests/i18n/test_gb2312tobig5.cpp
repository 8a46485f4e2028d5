/*
 * Checks the GB2312-to-Big5 conversion, its lookup table and the UTF-8 wrapper ToTraditionalUtf8.
 * GbPairIndex turns a GB2312 byte pair into an index, and that index picks a 16-bit Big5 code from
 * GbToBig5Table. Big5CodeText writes the code back as two bytes; bytes that form no pair pass
 * unchanged. The table is checked at fixed rows, in its counts against the GB index table, and
 * against the Big5 index the display path decodes with.
 */
#include "i18n/codepagetables.h"
#include "i18n/gb2312tobig5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace vostrel;

namespace {

// Bytes as a std::string, NULs included.
template <std::size_t N>
std::string bytes(const char (&s)[N])
{
    // N includes the literal's terminating NUL, so N - 1 bytes are taken. NULs inside the literal
    // stay, which building from a plain const char* would cut off.
    return std::string(s, N - 1);
}

} // namespace

// Each row pairs input bytes with the expected output. A pair becomes two bytes and any other byte
// passes as it is, so the length never changes.
TEST(GbToBig5, Conversions)
{
    // GB2312 and Big5 bytes of the readable texts as glibc's iconv writes them.
    struct Row {
        const char *what;
        std::string in;
        std::string out;
    };
    // Traces: in "lead byte at the end", the pair D6 D0 has index 5029, whose entry A4A4 is
    // written, and the final D6 has no second byte so it passes. In "byte after a failed lead", B0
    // followed by 41 is no pair, so both bytes pass. The scan then restarts at the next B0, whose
    // pair B0 A1 (index 1410) gives B0 DA.
    const Row rows[] = {
        {"农历 庚子(鼠年)8月 -> 農歷 庚子(鼠年)8月: blank, brackets and digit unchanged",
         bytes("\xC5\xA9\xC0\xFA \xB8\xFD\xD7\xD3(\xCA\xF3\xC4\xEA)8\xD4\xC2"),
         bytes("\xB9\x41\xBE\xFA \xA9\xB0\xA4\x6C(\xB9\xAB\xA6\x7E)8\xA4\xEB")},
        {"冬至 -> 鼕至", bytes("\xB6\xAC\xD6\xC1"), bytes("\xC3\x5D\xA6\xDC")},
        {"今天是 keeps its characters", bytes("\xBD\xF1\xCC\xEC\xCA\xC7"),
         bytes("\xA4\xB5\xA4\xD1\xAC\x4F")},
        {"' 十五*春节' -> ' 十五*春節'", bytes(" \xCA\xAE\xCE\xE5*\xB4\xBA\xBD\xDA"),
         bytes(" \xA4\x51\xA4\xAD*\xAC\x4B\xB8\x60")},
        {"ideographic space -> two blanks", bytes("\xA1\xA1"), bytes("  ")},
        {"lead byte at the end", bytes("\xD6\xD0\xD6"), bytes("\xA4\xA4\xD6")},
        {"lone lead byte", bytes("\xD6"), bytes("\xD6")},
        {"lead then ASCII", bytes("\xB0"
                                  "A"),
         bytes("\xB0"
               "A")},
        {"byte after a failed lead starts afresh", bytes("\xB0\x41\xB0\xA1"),
         bytes("\xB0\x41\xB0\xDA")},
        {"second byte 0xFF is no pair", bytes("\xB0\xFF\xD6\xD0"), bytes("\xB0\xFF\xA4\xA4")},
        {"first byte 0xF8 and 0xA0 are no lead", bytes("\xF8\xA1\xA0\xA1"),
         bytes("\xF8\xA1\xA0\xA1")},
        {"NUL bytes pass", bytes("\xB0\0\xD6\xD0\0"), bytes("\xB0\0\xA4\xA4\0")},
        {"empty", bytes(""), bytes("")},
        {"ASCII", bytes("7 (1937) *\r\n"), bytes("7 (1937) *\r\n")},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.out, GbToBig5(row.in)) << row.what;
}

// By these cases, a pair needs its first byte within A1 to F7 and its second within A1 to FE.
TEST(GbToBig5, PairHelpers)
{
    EXPECT_TRUE(IsGbPair(bytes("\xA1\xA1")));
    EXPECT_TRUE(IsGbPair(bytes("\xF7\xFE")));
    EXPECT_FALSE(IsGbPair(bytes("\xA0\xA1")));
    EXPECT_FALSE(IsGbPair(bytes("\xF8\xA1")));
    EXPECT_FALSE(IsGbPair(bytes("\xA1\xA0")));
    EXPECT_FALSE(IsGbPair(bytes("\xA1\xFF")));
    EXPECT_FALSE(IsGbPair(bytes("\xB0")));
    EXPECT_FALSE(IsGbPair(bytes("")));

    // GbPairIndex computes b1 × 94 + b2 − 15295 from the first two bytes. A1 A1 gives 161 × 94 +
    // 161 − 15295 = 0, F7 FE gives 247 × 94 + 254 − 15295 = 8177, and B0 A1 gives 176 × 94 + 161 −
    // 15295 = 1410. A third byte is ignored, and fewer than two bytes give -1.
    EXPECT_EQ(0, GbPairIndex(bytes("\xA1\xA1")));
    EXPECT_EQ(8177, GbPairIndex(bytes("\xF7\xFE")));
    EXPECT_EQ(1410, GbPairIndex(bytes("\xB0\xA1\xFF")));
    EXPECT_EQ(-15295, GbPairIndex(bytes("\0\0"))); // b1 * 94 + b2 - 15295, pair or not
    EXPECT_EQ(-1, GbPairIndex(bytes("\xB0")));
    EXPECT_EQ(-1, GbPairIndex(bytes("")));

    // The high byte is written first, so 0x0041 gives a NUL then "A", and kNoBig5Counterpart gives
    // two blanks.
    EXPECT_EQ(bytes("\xA4\xA4"), Big5CodeText(0xA4A4));
    EXPECT_EQ(bytes("  "), Big5CodeText(kNoBig5Counterpart));
    EXPECT_EQ(bytes("\0A"), Big5CodeText(0x0041));
}

// Each row ties the three parts together: the pair's index, the table entry at that index, and the
// conversion of the pair yielding exactly that entry's two bytes. 0x2020 writes as two ASCII
// blanks.
TEST(GbToBig5, FixedRows)
{
    struct Row {
        std::string gb;
        int index;
        std::uint16_t entry;
    };
    const Row rows[] = {
        {"\xA1\xA1", 0, 0x2020},    // ideographic space: two blanks
        {"\xA1\xA2", 1, 0xA142},    // 、
        {"\xA3\xB1", 204, 0xA2B0},  // １
        {"\xA7\xA1", 564, 0x2020},  // Cyrillic А: two blanks
        {"\xA9\xA5", 756, 0xF9F9},  // ━ -> ═
        {"\xB0\xA1", 1410, 0xB0DA}, // 啊
        {"\xB6\xAC", 1985, 0xC35D}, // 冬 -> 鼕
        {"\xB9\xFA", 2345, 0xB0EA}, // 国 -> 國
        {"\xBD\xDA", 2689, 0xB860}, // 节 -> 節
        {"\xC0\xFA", 3003, 0xBEFA}, // 历 -> 歷
        {"\xC1\xFA", 3097, 0xC073}, // 龙 -> 龍
        {"\xC5\xA9", 3392, 0xB941}, // 农 -> 農
        {"\xC8\xF2", 3747, 0xB67C}, // 闰 -> 閏
        {"\xD6\xD0", 5029, 0xA4A4}, // 中
        {"\xF7\xFE", 8177, 0x2020}, // 齄: two blanks
    };
    for (const Row &row : rows) {
        // ASSERT stops the test on a wrong index, so the table is never read at a wrong position.
        ASSERT_EQ(row.index, GbPairIndex(row.gb));
        EXPECT_EQ(row.entry, GbToBig5Table[static_cast<std::size_t>(row.index)]) << row.index;
        EXPECT_EQ(Big5CodeText(row.entry), GbToBig5(row.gb)) << row.index;
    }
}

TEST(GbToBig5, TableCounts)
{
    // Counts printed by tools/gbbig5/gen_gbtobig5.py for the committed table: of the
    // 7445 pairs glibc's GB2312 charmap assigns, 6801 have a Big5 counterpart and 644
    // have none; the 733 positions GB2312 leaves unassigned are all 0x2020.
    std::set<std::size_t> assigned;
    // Each distinct value of kGbIndexByUnicode counts once as an assigned table position.
    for (const auto &p : codepage::kGbIndexByUnicode)
        assigned.insert(p.value);
    ASSERT_EQ(7445u, assigned.size());

    // An unassigned position holding a real code is counted in none of the three buckets. The
    // three expected counts add up to 6801 + 644 + 733 = 8178.
    int mapped = 0, blankAssigned = 0, blankUnassigned = 0;
    for (std::size_t i = 0; i < GbToBig5Table.size(); ++i) {
        const bool blank = GbToBig5Table[i] == kNoBig5Counterpart;
        if (!assigned.count(i))
            blankUnassigned += blank ? 1 : 0;
        else if (blank)
            ++blankAssigned;
        else
            ++mapped;
    }
    EXPECT_EQ(6801, mapped);
    EXPECT_EQ(644, blankAssigned);
    EXPECT_EQ(733, blankUnassigned);
}

// Each row is a list of words separated by blanks, and blanks pass unchanged, so the word
// boundaries line up in the output.
TEST(ToTraditionalUtf8, CalendarWords)
{
    // Expected: OpenCC's phrase-aware Simplified-to-Traditional (Taiwan) conversion of
    // the same words, except 冬 -> 鼕 and 历 -> 歷, which the fixed rows above hold.
    struct Row {
        const char *what;
        const char *simplified;
        const char *traditional;
    };
    const Row rows[] = {
        {"solar terms",
         "小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至",
         "小寒 大寒 立春 雨水 驚蟄 春分 清明 穀雨 立夏 小滿 芒種 夏至 小暑 大暑 立秋 處暑 白露 秋分 寒露 霜降 立鼕 小雪 大雪 鼕至"},
        {"year names: stems and branches",
         "甲子 乙丑 丙寅 丁卯 戊辰 己巳 庚午 辛未 壬申 癸酉 甲戌 乙亥",
         "甲子 乙丑 丙寅 丁卯 戊辰 己巳 庚午 辛未 壬申 癸酉 甲戌 乙亥"},
        {"year names: animals",
         "鼠年 牛年 虎年 兔年 龙年 蛇年 马年 羊年 猴年 鸡年 狗年 猪年",
         "鼠年 牛年 虎年 兔年 龍年 蛇年 馬年 羊年 猴年 雞年 狗年 豬年"},
        {"numerals and lunar day names",
         "日 一 二 三 四 五 六 七 八 九 十 初一 十五 二十 廿九 三十",
         "日 一 二 三 四 五 六 七 八 九 十 初一 十五 二十 廿九 三十"},
        {"fixed caption words",
         "农历 闰 月 今天是 今天",
         "農歷 閏 月 今天是 今天"},
        {"festivals: January to March",
         "新年元旦 世界湿地日 国际声援南非日 国际气象节 情人节 国际海豹日 全国爱耳日 国际妇女节 植树节 孙中山逝世纪念日 国际警察日 国际消费者权益日 中国国医节 国际航海日 世界森林日 消除种族歧视日 世界儿歌日 世界水日 世界气象日 世界防治结核病日 全国中小学生安全教育日 巴勒斯坦国土日",
         "新年元旦 世界溼地日 國際聲援南非日 國際氣象節 情人節 國際海豹日 全國愛耳日 國際婦女節 植樹節 孫中山逝世紀念日 國際警察日 國際消費者權益日 中國國醫節 國際航海日 世界森林日 消除種族歧視日 世界兒歌日 世界水日 世界氣象日 世界防治結核病日 全國中小學生安全教育日 巴勒斯坦國土日"},
        {"festivals: April and May",
         "愚人节 世界卫生日 世界地球日 世界图书和版权日 亚非新闻工作者日 国际劳动节 中国五四青年节 碘缺乏病防治日 世界红十字日 国际护士节 国际家庭日 世界电信日 国际博物馆日 全国学生营养日 国际牛奶日 世界无烟日",
         "愚人節 世界衛生日 世界地球日 世界圖書和版權日 亞非新聞工作者日 國際勞動節 中國五四青年節 碘缺乏病防治日 世界紅十字日 國際護士節 國際家庭日 世界電信日 國際博物館日 全國學生營養日 國際牛奶日 世界無煙日"},
        {"festivals: June and July",
         "国际儿童节 世界环境日 全国爱眼日 防治荒漠化和干旱日 国际奥林匹克日 全国土地日 国际反毒品日 中国共产党建党日 世界建筑日 中国人民抗日战争纪念日 世界人口日 非洲妇女日",
         "國際兒童節 世界環境日 全國愛眼日 防治荒漠化和乾旱日 國際奧林匹克日 全國土地日 國際反毒品日 中國共產黨建黨日 世界建築日 中國人民抗日戰爭紀念日 世界人口日 非洲婦女日"},
        {"festivals: August and September",
         "中国建军节 中国男子节(爸爸节) 日本正式宣布无条件投降日 国际扫盲日 国际新闻工作者日 教师节 世界清洁地球日 国际臭氧层保护日 九·一八事变纪念日 国际爱牙日 世界旅游日",
         "中國建軍節 中國男子節(爸爸節) 日本正式宣佈無條件投降日 國際掃盲日 國際新聞工作者日 教師節 世界清潔地球日 國際臭氧層保護日 九·一八事變紀念日 國際愛牙日 世界旅遊日"},
        {"festivals: October",
         "国庆节 世界音乐日 国际老人节 国际音乐日 国际和平与民主自由斗争日 世界动物日 全国高血压日 世界视觉日 世界邮政日 万国邮联日 辛亥革命纪念日 世界精神卫生日 世界保健日 国际教师节 世界标准日 国际盲人节(白手杖节) 世界粮食日 世界消除贫困日 世界传统医药日 联合国日 世界发展信息日 世界勤俭日",
         "國慶節 世界音樂日 國際老人節 國際音樂日 國際和平與民主自由鬥爭日 世界動物日 全國高血壓日 世界視覺日 世界郵政日 萬國郵聯日 辛亥革命紀念日 世界精神衛生日 世界保健日 國際教師節 世界標準日 國際盲人節(白手杖節) 世界糧食日 世界消除貧困日 世界傳統醫藥日 聯合國日 世界發展信息日 世界勤儉日"},
        {"festivals: November",
         "十月社会主义革命纪念日 中国记者日 全国消防安全宣传教育日 世界青年节 国际科学与和平周 孙中山诞辰纪念日 世界糖尿病日 国际大学生节 世界学生节 世界问候日 世界电视日 国际声援巴勒斯坦人民国际日",
         "十月社會主義革命紀念日 中國記者日 全國消防安全宣傳教育日 世界青年節 國際科學與和平周 孫中山誕辰紀念日 世界糖尿病日 國際大學生節 世界學生節 世界問候日 世界電視日 國際聲援巴勒斯坦人民國際日"},
        {"festivals: December",
         "世界艾滋病日 世界残疾人日 国际经济和社会发展志愿人员日 国际儿童电视日 世界足球日 世界人权日 西安事变纪念日 南京大屠杀(1937年)纪念日！！ 国际篮球日 平安夜 圣诞节 国际生物多样性日",
         "世界艾滋病日 世界殘疾人日 國際經濟和社會發展志願人員日 國際兒童電視日 世界足球日 世界人權日 西安事變紀念日 南京大屠殺(1937年)紀念日！！ 國際籃球日 平安夜 聖誕節 國際生物多樣性日"},
        {"lunar festivals",
         "春节 元宵节 端午节 七夕情人节 中元节 中秋节 重阳节 腊八节 小年 除夕",
         "春節 元宵節 端午節 七夕情人節 中元節 中秋節 重陽節 臘八節 小年 除夕"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.traditional, ToTraditionalUtf8(row.simplified)) << row.what;
}

TEST(ToTraditionalUtf8, OtherText)
{
    struct Row {
        const char *what;
        std::string in;
        std::string out;
    };
    // Characters outside GB2312, invalid UTF-8 sequences, NULs and line breaks pass through byte
    // for byte. A character with no Big5 counterpart, such as the pinyin letter or the ideographic
    // space, becomes two blanks.
    const Row rows[] = {
        {"caption with today mark", "7日 今天 廿七*春节", "7日 今天 廿七*春節"},
        {"text outside GB2312 passes", "曆 😀 ä→農历", "曆 😀 ä→農歷"},
        {"pinyin letter without counterpart", "é", "  "},
        {"ideographic space", "\u3000", "  "},
        {"invalid UTF-8 passes", bytes("\xFF农\xC0\xAF历\xE5\x86"), bytes("\xFF農\xC0\xAF歷\xE5\x86")},
        {"NUL and line breaks", bytes("农\0\r\n"), bytes("農\0\r\n")},
        {"empty", "", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.out, ToTraditionalUtf8(row.in)) << row.what;
}

// std::lower_bound needs the keys sorted. Strictly increasing keys also rule out duplicate codes.
// Entries equal to kNoBig5Counterpart are skipped because they are blanks, not codes to decode.
TEST(ToTraditionalUtf8, EveryCounterpartDecodes)
{
    // The display path reads each Big5 code back as Unicode: every code the table
    // holds must be in the Big5 index, which is sorted by code.
    const auto &index = codepage::kUnicodeByBig5;
    for (std::size_t i = 1; i < index.size(); ++i)
        ASSERT_LT(index[i - 1].key, index[i].key);
    for (std::uint16_t code : GbToBig5Table) {
        if (code == kNoBig5Counterpart)
            continue;
        const auto it = std::lower_bound(index.begin(), index.end(), code,
                                         [](const auto &p, std::uint16_t c) { return p.key < c; });
        // lower_bound yields the first key not below code, so a hit needs the iterator not at end
        // and its key equal to code.
        EXPECT_TRUE(it != index.end() && it->key == code) << std::hex << code;
    }
}
