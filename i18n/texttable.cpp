#include "i18n/texttable.h"

#include "i18n/webhosts.h"

#include <array>

namespace vostrel {

namespace {

// One language's texts, entry n - 1 for text n. nullptr marks a number the language
// lacks. Texts are exact, trailing and doubled blanks included. Entry 27 holds only
// the path and query of the publisher page; Text() puts the scheme and host in front.
using TextColumn = std::array<const char *, kTextCount>;

// clang-format off
constexpr TextColumn kSimplifiedChinese = {
    "星期日", // 1
    "星期一", // 2
    "星期二", // 3
    "星期三", // 4
    "星期四", // 5
    "星期五", // 6
    "星期六", // 7
    "Vostrel", // 8
    "设置日期", // 9
    "增加提示", // 10
    "修改", // 11
    "显示滚动条", // 12
    "全屏", // 13
    "透明", // 14
    "穿透", // 15
    "允许窗口移动", // 16
    "窗口后置", // 17
    "自动启动", // 18
    "退出", // 19
    "月份", // 20
    "日期", // 21
    "内容", // 22
    "状态", // 23
    "确定", // 24
    "月", // 25
    "日", // 26
    "/include/soft.asp?ProductID=19&name=vostrel&l=cn", // 27
    "待办", // 28
    "正办", // 29
    "办完", // 30
    "QQ留言", // 31
    "存盘错误", // 32
    "窗口设置", // 33
    "请不要跟主窗口同一种颜色或者相近的颜色,或者将看不到!", // 34
    "待办颜色", // 35
    "正办颜色", // 36
    "已办颜色", // 37
    "周末颜色", // 38
    "其它颜色", // 39
    "窗口字体颜色", // 40
    "关闭", // 41
    "背景图片", // 42
    "透明度", // 43
    "不显示农历", // 44
    "删除", // 45
    "今天", // 46
    "宽", // 47
    "高", // 48
    nullptr, // 49
    nullptr, // 50
    "日", // 51
    "一", // 52
    "二", // 53
    "三", // 54
    "四", // 55
    "五", // 56
    "六", // 57
    "弹出提示", // 58
    "优先级", // 59
    "不急", // 60
    "普通", // 61
    "较急", // 62
    "紧急", // 63
    "双击搜索", // 64
    "查询", // 65
    "Excel", // 66
    "提醒设置...", // 67
    "提前提醒（分钟）", // 68
    "稍后提醒间隔（分钟）", // 69
    "提示方式", // 70
    "桌面通知", // 71
    "程序自带提示", // 72
    "稍后提醒", // 73
    "打开", // 74
    "错过的提醒：%1 项", // 75
    "取消", // 76
};

constexpr TextColumn kEnglish = {
    "Sunday", // 1
    "Monday", // 2
    "Tuesday", // 3
    "Wednesday", // 4
    "Thursday", // 5
    "Friday", // 6
    "Saturday", // 7
    "Vostrel", // 8
    "Set Date", // 9
    "Add Business", // 10
    "Edit", // 11
    "Show Scroll", // 12
    "Full Screen ", // 13
    "Clarity ", // 14
    "Penetrate", // 15
    "moving window ", // 16
    "SendToBack", // 17
    "Auto Run", // 18
    "Exit", // 19
    "Month", // 20
    "Date ", // 21
    "Content", // 22
    "Status", // 23
    "OK", // 24
    "Month", // 25
    nullptr, // 26
    "/include/soft.asp?ProductID=19&name=vostrel&l=en", // 27
    "WillDo", // 28
    "Doing", // 29
    "Done", // 30
    nullptr, // 31
    "Error ", // 32
    "Font and Color", // 33
    "if  set the clolor same as clolor of window ,and  can't see ", // 34
    "Colour of the things to be done", // 35
    "Colour of the things to doing", // 36
    "Colour of the through things", // 37
    "Colour of Week ", // 38
    "Colour of the other", // 39
    "font and Colour of window ", // 40
    "Close", // 41
    "Background picture", // 42
    "AlphaBlend Value", // 43
    nullptr, // 44
    "Del", // 45
    "Today", // 46
    "Width", // 47
    "Height", // 48
    nullptr, // 49
    nullptr, // 50
    "SU.", // 51
    "MO.", // 52
    "TU.", // 53
    "WE.", // 54
    "TH.", // 55
    "FR.", // 56
    "SA.", // 57
    "Show Hint", // 58
    "priority", // 59
    "low", // 60
    "normal", // 61
    "medium", // 62
    "high ", // 63
    "Clicks the search", // 64
    "Query", // 65
    "Excel", // 66
    "Reminders...", // 67
    "Remind before (minutes)", // 68
    "Snooze length (minutes)", // 69
    "Notice style", // 70
    "Desktop notification", // 71
    "Own sliding notice", // 72
    "Snooze", // 73
    "Open", // 74
    "Missed reminders: %1", // 75
    "Cancel", // 76
};

constexpr TextColumn kTraditionalChinese = {
    "星期日", // 1
    "星期一", // 2
    "星期二", // 3
    "星期三", // 4
    "星期四", // 5
    "星期五", // 6
    "星期六", // 7
    "Vostrel", // 8
    "設置日期", // 9
    "增加提示", // 10
    "查看事情明細", // 11
    "顯示捲軸", // 12
    "全屏", // 13
    "透明", // 14
    "穿透", // 15
    "視窗移動", // 16
    "置後", // 17
    "自動啟動", // 18
    "退出", // 19
    "月份", // 20
    "日期", // 21
    "內容", // 22
    "狀態", // 23
    "確定", // 24
    "月", // 25
    "日", // 26
    "/include/soft.asp?ProductID=19&name=vostrel&l=tw", // 27
    "待辦", // 28
    "正辦", // 29
    "辦完", // 30
    nullptr, // 31
    "保存錯誤", // 32
    "字體顏色設置", // 33
    "請不要跟主視窗同一種顏色或者相近的顏色,或者將看不到!", // 34
    "待辦顏色", // 35
    "正辦顏色", // 36
    "已辦顏色", // 37
    "週末顏色", // 38
    "其他顏色", // 39
    "視窗字體顏色", // 40
    "關閉", // 41
    "背景圖片", // 42
    "透明度", // 43
    "不顯示農曆", // 44
    "刪除", // 45
    "今天", // 46
    "寬", // 47
    "高", // 48
    nullptr, // 49
    nullptr, // 50
    "日", // 51
    "一", // 52
    "二", // 53
    "三", // 54
    "四", // 55
    "五", // 56
    "六", // 57
    "彈出提示", // 58
    "優先順序", // 59
    "不急", // 60
    "普通", // 61
    "較急", // 62
    "緊急", // 63
    "雙擊搜索", // 64
    "查詢", // 65
    "Excel", // 66
    "提醒設定...", // 67
    "提前提醒（分鐘）", // 68
    "稍後提醒間隔（分鐘）", // 69
    "提示方式", // 70
    "桌面通知", // 71
    "程式自帶提示", // 72
    "稍後提醒", // 73
    "打開", // 74
    "錯過的提醒：%1 項", // 75
    "取消", // 76
};

constexpr TextColumn kJapanese = {
    "日曜日", // 1
    "月曜日", // 2
    "火曜日", // 3
    "水曜日", // 4
    "木曜日", // 5
    "金曜日", // 6
    "土曜日", // 7
    "Vostrel", // 8
    "期日を設ける", // 9
    "増加", // 10
    "編集", // 11
    "スクロールバー", // 12
    "フルスクリーン", // 13
    "透明", // 14
    "貫く", // 15
    "移動する", // 16
    "後置", // 17
    "オートスタート", // 18
    "退出", // 19
    "月", // 20
    "期日", // 21
    "内容", // 22
    "状態", // 23
    "確定", // 24
    "月", // 25
    "日", // 26
    "/include/soft.asp?ProductID=19&name=vostrel&l=jp", // 27
    "取扱いを待つ ", // 28
    "している", // 29
    "すませる", // 30
    nullptr, // 31
    "保存の誤り ", // 32
    "フォントの色は設ける", // 33
    "は主なウィンドウと1種の色あるいは近い色を頼んでと、あるいは見えない!", // 34
    "色に取扱いを待つ ", // 35
    "色をしている ", // 36
    "すでに色をした", // 37
    "週末の色", // 38
    "その他の色", // 39
    "ウィンドウのフォントの色", // 40
    "閉鎖", // 41
    "バックグラウンドの絵", // 42
    "透明度", // 43
    nullptr, // 44
    "刪除", // 45
    "今日", // 46
    "幅", // 47
    "高", // 48
    nullptr, // 49
    nullptr, // 50
    "日曜日", // 51
    "月曜日", // 52
    "火曜日", // 53
    "水曜日", // 54
    "木曜日", // 55
    "金曜日", // 56
    "土曜日", // 57
    "注意を弾く", // 58
    "優先権", // 59
    "低", // 60
    "普通", // 61
    "較急", // 62
    "緊急 ", // 63
    "Clicks the search", // 64
    "検索", // 65
    "Excel", // 66
    "リマインダー設定...", // 67
    "事前通知（分）", // 68
    "スヌーズ間隔（分）", // 69
    "通知方法", // 70
    "デスクトップ通知", // 71
    "独自の通知", // 72
    "スヌーズ", // 73
    "開く", // 74
    "見逃したリマインダー：%1 件", // 75
    "キャンセル", // 76
};
// clang-format on

const TextColumn *columnFor(int textBase)
{
    switch (textBase) {
    case kTextBaseSimplifiedChinese:
        return &kSimplifiedChinese;
    case kTextBaseEnglish:
        return &kEnglish;
    case kTextBaseTraditionalChinese:
        return &kTraditionalChinese;
    case kTextBaseJapanese:
        return &kJapanese;
    default:
        return nullptr;
    }
}

} // namespace

bool IsKnownTextBase(int textBase)
{
    return columnFor(textBase) != nullptr;
}

std::string Text(int textBase, int n)
{
    const TextColumn *column = columnFor(textBase);
    if (column == nullptr || n < 1 || n > kTextCount)
        return {};
    const char *text = (*column)[static_cast<std::size_t>(n - 1)];
    if (text == nullptr)
        return {};
    if (n == int(TextId::PublisherPage))
        return std::string("http://") + kPublisherHost + text;
    return text;
}

} // namespace vostrel
