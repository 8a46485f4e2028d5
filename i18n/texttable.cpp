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
    "导入日历文件…", // 67
    "导出日历文件…", // 68
    "iCalendar", // 69
    "导入计划", // 70
    "新增: %1", // 71
    "更新: %1", // 72
    "跳过: %1", // 73
    "原因", // 74
    "导入", // 75
    "取消", // 76
    "重复的项目在以下日期内展开为单个计划:", // 77
    "没有日期", // 78
    "日期早于1900年或晚于2100年", // 79
    "未知的时区 %1", // 80
    "已取消", // 81
    "日历中已有，没有变化", // 82
    "在所选日期内重复超过 %1 次", // 83
    "不在所选日期内", // 84
    "不是任务或事件", // 85
    "文件中重复出现", // 86
    "无法读取的重复规则", // 87
    "无法读取文件 %1", // 88
    "%1 不是日历文件 (iCalendar)", // 89
    "%1 不完整: 文件在日历结束之前中断", // 90
    "%1 太大 (超过 %2 MB)", // 91
    "无法写入文件 %1", // 92
    "已导出 %1 个计划", // 93
    "没有可以打开表格的程序，请保存表格", // 94
    "日历文件", // 95
    "%1 是二进制文件，不是日历文件", // 96
    "确认期间日历已被修改，没有导入任何计划。请重新导入。", // 97
    "%1 已损坏: BEGIN 与 END 不匹配", // 98
    "适应窗口", // 99
    "拉伸", // 100
    "平铺", // 101
    "提醒设置...", // 102
    "提前提醒（分钟）", // 103
    "稍后提醒间隔（分钟）", // 104
    "提示方式", // 105
    "桌面通知", // 106
    "程序自带提示", // 107
    "稍后提醒", // 108
    "打开", // 109
    "错过的提醒：%1 项", // 110
    "重复", // 111
    "不重复", // 112
    "每天", // 113
    "每周", // 114
    "每月", // 115
    "每年（公历）", // 116
    "每年（农历）", // 117
    "每月（农历）", // 118
    "日|一|二|三|四|五|六", // 119
    "永不结束", // 120
    "结束于", // 121
    "次数", // 122
    "接下来: %1", // 123
    "之后不再重复", // 124
    "这是重复的提示。要更改哪一次？", // 125
    "这是重复的提示。要删除哪一次？", // 126
    "仅此一次", // 127
    "全部", // 128
    "重复需要数据表 TPlanRepeat，当前用户无权创建。请管理员执行：", // 129
    "删除计划“%1”吗？", // 130
    "放弃已输入的内容吗？", // 131
    "农历%1月%2", // 132
    "闰%1", // 133
    "%1项计划", // 134
    "1项计划", // 135
    "上个月", // 136
    "本月", // 137
    "下个月", // 138
    "显示的月份", // 139
    "方向键选择日期，Tab 选择计划，Enter 打开或增加，Delete 删除，菜单键打开菜单", // 140
    "所选内容，单击在网上搜索", // 141
    "时间", // 142
    "打开颜色选择框，选择这种颜色", // 143
    "打开字体选择框，选择窗口的字体和颜色", // 144
    "所选颜色的样例", // 145
    "显示在日历背后的图片文件", // 146
    "选择显示在日历背后的图片文件", // 147
    "图片的摆放方式", // 148
    "窗口的不透明程度，方向键可以调整", // 149
    "日历窗口的宽度（像素）", // 150
    "日历窗口的高度（像素）", // 151
    "关闭设置，每项更改都已保存", // 152
    "在浏览器中打开发布者的网页", // 153
    "计划开始前多少分钟提醒", // 154
    "稍后提醒时，再次提醒前等待的分钟数", // 155
    "提醒以桌面通知还是日历自己的滑动提示显示", // 156
    "保存提醒设置并关闭", // 157
    "不保存并关闭", // 158
    "范围的第一天", // 159
    "范围的最后一天", // 160
    "继续，显示将要导入的内容摘要", // 161
    "停止导入，不做任何更改", // 162
    "%1年的官方放假安排尚未公布；公布后可写入 %2", // 163
    "%1 中以下各行无法读取，已跳过：第 %2 行", // 164
    "……另有 %1 项，最后一项在 %2", // 165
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
    "Import iCalendar file…", // 67
    "Export iCalendar file…", // 68
    "iCalendar", // 69
    "Import plans", // 70
    "New: %1", // 71
    "Updated: %1", // 72
    "Skipped: %1", // 73
    "Reason", // 74
    "Import", // 75
    "Cancel", // 76
    "Repeating items become single plans within these days:", // 77
    "no date", // 78
    "date before 1900 or after 2100", // 79
    "unknown time zone %1", // 80
    "cancelled", // 81
    "already in the calendar, unchanged", // 82
    "repeats more than %1 times within the chosen days", // 83
    "not within the chosen days", // 84
    "neither a task nor an event", // 85
    "appears twice in the file", // 86
    "unreadable repeat rule", // 87
    "Cannot read the file %1", // 88
    "%1 is not an iCalendar file", // 89
    "%1 is cut off: it ends inside a calendar", // 90
    "%1 is too large (more than %2 MB)", // 91
    "Cannot write the file %1", // 92
    "%1 plans exported", // 93
    "No program can open the spreadsheet: save it", // 94
    "iCalendar files", // 95
    "%1 is a binary file, not an iCalendar file", // 96
    "The calendar changed while the summary was open; nothing was imported. Please import again.", // 97
    "%1 is damaged: its BEGIN and END lines do not match", // 98
    "Fitted", // 99
    "Stretched", // 100
    "Tiled", // 101
    "Reminders...", // 102
    "Remind before (minutes)", // 103
    "Snooze length (minutes)", // 104
    "Notice style", // 105
    "Desktop notification", // 106
    "Own sliding notice", // 107
    "Snooze", // 108
    "Open", // 109
    "Missed reminders: %1", // 110
    "Repeat", // 111
    "Does not repeat", // 112
    "Daily", // 113
    "Weekly", // 114
    "Monthly", // 115
    "Yearly (solar date)", // 116
    "Yearly (lunar date)", // 117
    "Monthly (lunar day)", // 118
    "Su|Mo|Tu|We|Th|Fr|Sa", // 119
    "No end", // 120
    "Ends on", // 121
    "Times", // 122
    "Next: %1", // 123
    "No later dates", // 124
    "This plan repeats. Change which?", // 125
    "This plan repeats. Delete which?", // 126
    "This one", // 127
    "All of them", // 128
    "Repeating plans need the table TPlanRepeat, which this user may not create. Ask the administrator to run:", // 129
    "Delete the plan \"%1\"?", // 130
    "Discard what you typed?", // 131
    "lunar month %1, day %2", // 132
    "leap %1", // 133
    "%1 plans", // 134
    "1 plan", // 135
    "Previous month", // 136
    "Today's month", // 137
    "Next month", // 138
    "Shown month", // 139
    "Arrow keys choose the day, Tab the plan, Enter opens or adds, Delete deletes, the Menu key opens the menu", // 140
    "Selected text, click to search the web", // 141
    "Time", // 142
    "Opens the colour chooser for this colour", // 143
    "Opens the font chooser for the window's font and its colour", // 144
    "Sample of the chosen colour", // 145
    "The picture file shown behind the calendar", // 146
    "Chooses a picture file to show behind the calendar", // 147
    "Picture placement", // 148
    "How opaque the window is; the arrow keys change it", // 149
    "Width of the calendar window in pixels", // 150
    "Height of the calendar window in pixels", // 151
    "Closes the settings; each change is already saved", // 152
    "Opens the publisher's page in the web browser", // 153
    "How many minutes before a plan begins its reminder appears", // 154
    "How many minutes a snoozed reminder waits before it appears again", // 155
    "Whether reminders come as desktop notifications or as the calendar's own sliding notice", // 156
    "Saves the reminder settings and closes", // 157
    "Closes without saving", // 158
    "First day of the range", // 159
    "Last day of the range", // 160
    "Goes on to the summary of what will be imported", // 161
    "Stops the import; nothing is changed", // 162
    "Official days off for %1 are not known yet; add them to %2", // 163
    "%1: these lines could not be read and were skipped: %2", // 164
    "…and %1 more, the last at %2", // 165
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
    "匯入日曆檔案…", // 67
    "匯出日曆檔案…", // 68
    "iCalendar", // 69
    "匯入計劃", // 70
    "新增: %1", // 71
    "更新: %1", // 72
    "略過: %1", // 73
    "原因", // 74
    "匯入", // 75
    "取消", // 76
    "重複的項目在以下日期內展開為單個計劃:", // 77
    "沒有日期", // 78
    "日期早於1900年或晚於2100年", // 79
    "未知的時區 %1", // 80
    "已取消", // 81
    "日曆中已有，沒有變化", // 82
    "在所選日期內重複超過 %1 次", // 83
    "不在所選日期內", // 84
    "不是任務或事件", // 85
    "檔案中重複出現", // 86
    "無法讀取的重複規則", // 87
    "無法讀取檔案 %1", // 88
    "%1 不是日曆檔案 (iCalendar)", // 89
    "%1 不完整: 檔案在日曆結束之前中斷", // 90
    "%1 太大 (超過 %2 MB)", // 91
    "無法寫入檔案 %1", // 92
    "已匯出 %1 個計劃", // 93
    "沒有可以開啟表格的程式，請儲存表格", // 94
    "日曆檔案", // 95
    "%1 是二進位檔案，不是日曆檔案", // 96
    "確認期間日曆已被修改，沒有匯入任何計劃。請重新匯入。", // 97
    "%1 已損壞: BEGIN 與 END 不相符", // 98
    "適應視窗", // 99
    "拉伸", // 100
    "並排", // 101
    "提醒設定...", // 102
    "提前提醒（分鐘）", // 103
    "稍後提醒間隔（分鐘）", // 104
    "提示方式", // 105
    "桌面通知", // 106
    "程式自帶提示", // 107
    "稍後提醒", // 108
    "打開", // 109
    "錯過的提醒：%1 項", // 110
    "重複", // 111
    "不重複", // 112
    "每天", // 113
    "每週", // 114
    "每月", // 115
    "每年（公曆）", // 116
    "每年（農曆）", // 117
    "每月（農曆）", // 118
    "日|一|二|三|四|五|六", // 119
    "永不結束", // 120
    "結束於", // 121
    "次數", // 122
    "接下來: %1", // 123
    "之後不再重複", // 124
    "這是重複的提示。要更改哪一次？", // 125
    "這是重複的提示。要刪除哪一次？", // 126
    "僅此一次", // 127
    "全部", // 128
    "重複需要資料表 TPlanRepeat，目前使用者無權建立。請管理員執行：", // 129
    "刪除計劃「%1」嗎？", // 130
    "放棄已輸入的內容嗎？", // 131
    "農曆%1月%2", // 132
    "閏%1", // 133
    "%1項計劃", // 134
    "1項計劃", // 135
    "上個月", // 136
    "本月", // 137
    "下個月", // 138
    "顯示的月份", // 139
    "方向鍵選擇日期，Tab 選擇計劃，Enter 開啟或增加，Delete 刪除，選單鍵開啟選單", // 140
    "所選內容，按一下在網上搜尋", // 141
    "時間", // 142
    "開啟顏色選擇框，選擇這種顏色", // 143
    "開啟字型選擇框，選擇視窗的字型和顏色", // 144
    "所選顏色的樣例", // 145
    "顯示在日曆背後的圖片檔案", // 146
    "選擇顯示在日曆背後的圖片檔案", // 147
    "圖片的擺放方式", // 148
    "視窗的不透明程度，方向鍵可以調整", // 149
    "日曆視窗的寬度（像素）", // 150
    "日曆視窗的高度（像素）", // 151
    "關閉設定，每項變更都已儲存", // 152
    "在瀏覽器中開啟發佈者的網頁", // 153
    "計劃開始前多少分鐘提醒", // 154
    "稍後提醒時，再次提醒前等待的分鐘數", // 155
    "提醒以桌面通知還是日曆自己的滑動提示顯示", // 156
    "儲存提醒設定並關閉", // 157
    "不儲存並關閉", // 158
    "範圍的第一天", // 159
    "範圍的最後一天", // 160
    "繼續，顯示將要匯入的內容摘要", // 161
    "停止匯入，不做任何變更", // 162
    "%1年的官方放假安排尚未公佈；公佈後可寫入 %2", // 163
    "%1 中以下各行無法讀取，已略過：第 %2 行", // 164
    "……另有 %1 項，最後一項在 %2", // 165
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
    "iCalendarファイルを読み込む…", // 67
    "iCalendarファイルに書き出す…", // 68
    "iCalendar", // 69
    "予定の読み込み", // 70
    "新規: %1", // 71
    "更新: %1", // 72
    "スキップ: %1", // 73
    "理由", // 74
    "読み込む", // 75
    "キャンセル", // 76
    "繰り返しの項目は次の期間内で個別の予定になります:", // 77
    "日付がない", // 78
    "日付が1900年より前か2100年より後", // 79
    "不明なタイムゾーン %1", // 80
    "キャンセル済み", // 81
    "カレンダーに既にあり、変更なし", // 82
    "選んだ期間内で%1回を超えて繰り返す", // 83
    "選んだ期間外", // 84
    "タスクでもイベントでもない", // 85
    "ファイル内に重複", // 86
    "読めない繰り返し規則", // 87
    "ファイル %1 を読めません", // 88
    "%1 はiCalendarファイルではありません", // 89
    "%1 は途中で切れています: カレンダーの終わりがありません", // 90
    "%1 は大きすぎます (%2 MBを超えています)", // 91
    "ファイル %1 に書き込めません", // 92
    "%1件の予定を書き出しました", // 93
    "表を開くプログラムがありません。保存してください", // 94
    "iCalendarファイル", // 95
    "%1 はバイナリファイルで、iCalendarファイルではありません", // 96
    "確認中にカレンダーが変更されたため、何も読み込まれませんでした。もう一度読み込んでください。", // 97
    "%1 は壊れています: BEGIN と END が対応していません", // 98
    "ウィンドウに合わせる", // 99
    "引き伸ばし", // 100
    "並べて表示", // 101
    "リマインダー設定...", // 102
    "事前通知（分）", // 103
    "スヌーズ間隔（分）", // 104
    "通知方法", // 105
    "デスクトップ通知", // 106
    "独自の通知", // 107
    "スヌーズ", // 108
    "開く", // 109
    "見逃したリマインダー：%1 件", // 110
    "繰り返し", // 111
    "繰り返さない", // 112
    "毎日", // 113
    "毎週", // 114
    "毎月", // 115
    "毎年（新暦）", // 116
    "毎年（旧暦）", // 117
    "毎月（旧暦）", // 118
    "日|月|火|水|木|金|土", // 119
    "終わりなし", // 120
    "終了日", // 121
    "回数", // 122
    "次回: %1", // 123
    "これ以降はありません", // 124
    "繰り返しの予定です。どれを変更しますか？", // 125
    "繰り返しの予定です。どれを削除しますか？", // 126
    "この回のみ", // 127
    "すべて", // 128
    "繰り返しには表 TPlanRepeat が必要ですが、このユーザーは作成できません。管理者に次を実行してもらってください：", // 129
    "予定「%1」を削除しますか？", // 130
    "入力した内容を破棄しますか？", // 131
    "旧暦%1月%2日", // 132
    "閏%1", // 133
    "予定%1件", // 134
    "予定1件", // 135
    "前の月", // 136
    "今月", // 137
    "次の月", // 138
    "表示中の月", // 139
    "矢印キーで日、Tabで予定を選び、Enterで開くか追加、Deleteで削除、メニューキーでメニュー", // 140
    "選択した内容、クリックでウェブ検索", // 141
    "時刻", // 142
    "この色を選ぶ画面を開きます", // 143
    "ウィンドウのフォントとその色を選ぶ画面を開きます", // 144
    "選んだ色の見本", // 145
    "カレンダーの背景に表示する画像ファイル", // 146
    "カレンダーの背景に表示する画像ファイルを選びます", // 147
    "画像の配置", // 148
    "ウィンドウの不透明度。矢印キーで変更します", // 149
    "カレンダーウィンドウの幅（ピクセル）", // 150
    "カレンダーウィンドウの高さ（ピクセル）", // 151
    "設定を閉じます。変更はすでに保存されています", // 152
    "発行元のページをブラウザーで開きます", // 153
    "予定の開始の何分前に通知するか", // 154
    "スヌーズした通知が再び表示されるまでの分数", // 155
    "通知をデスクトップ通知で出すか、カレンダー独自のスライド通知で出すか", // 156
    "リマインダー設定を保存して閉じます", // 157
    "保存せずに閉じます", // 158
    "期間の初日", // 159
    "期間の最終日", // 160
    "読み込む内容の概要へ進みます", // 161
    "読み込みを中止します。何も変更されません", // 162
    "%1年の中国の公式休日はまだ発表されていません。発表後に %2 に書き込めます", // 163
    "%1 の次の行は読めないため飛ばしました: %2", // 164
    "…ほか %1 件、最後は %2", // 165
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
