// Access keys and screen-reader texts of the dialogs and the task list, in all four
// languages: each key marked as its language marks it, no key twice in one window,
// Alt+letter reaching its control, and every control named and described.
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "forms/services.h"
#include "forms/tfcolor.h"
#include "forms/tfimportrange.h"
#include "forms/tfimportsummary.h"
#include "forms/tflogin.h"
#include "forms/tfplan.h"
#include "forms/tfplanprint.h"
#include "forms/tfquery.h"
#include "forms/tfreminders.h"
#include "forms/repeatpicker.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "tests/forms/shownwords.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace vostrel;

namespace {

std::string S(const QString &s) { return s.toStdString(); }

// A letter or digit of any script.
const QRegularExpression kWord(QStringLiteral("\\w"), QRegularExpression::UseUnicodePropertiesOption);

constexpr int kBases[] = {kTextBaseSimplifiedChinese, kTextBaseEnglish, kTextBaseTraditionalChinese,
                          kTextBaseJapanese};

// A main window that is not there: the settings dialog only reads and writes this.
class NoWindow : public AppearanceTarget {
public:
    AppearanceSettings &appearance() override { return m_settings; }
    QColor backgroundColor() const override { return QColor(0, 0x80, 0xFF); }
    bool translucencyAvailable() const override { return true; }
    QSize windowSize() const override { return {800, 600}; }
    void setWindowWidth(int) override {}
    void setWindowHeight(int) override {}
    void setAlphaValue(int) override {}
    void applyAppearance() override {}
    void showTodaysMonth() override {}

private:
    AppearanceSettings m_settings;
};

// Each window of the program with its texts in one language, shown.
struct Window {
    const char *name;
    std::function<std::unique_ptr<QWidget>(int textBase, const Services &)> make;
};

const Window kWindows[] = {
    {"plan editor",
     [](int base, const Services &services) {
         auto w = std::make_unique<TFPlan>(nullptr, services);
         w->TextBase = base;
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"stored plan editor",
     [](int base, const Services &services) {
         auto w = std::make_unique<TFPlan>(nullptr, services);
         w->TextBase = base;
         PlanRecord r;
         r.ID = 7;
         r.BeginDate = EncodeDate(2024, 3, 7) + 0.5;
         w->LoadRecord(r);
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"month picker",
     [](int base, const Services &) {
         auto w = std::make_unique<TFLogin>();
         w->TextBase = base;
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"query",
     [](int base, const Services &) {
         auto w = std::make_unique<TFQuery>();
         w->TextBase = base;
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"settings",
     [](int base, const Services &services) {
         auto w = std::make_unique<TFColor>(std::make_unique<NoWindow>(), services);
         w->TextBase = base;
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"reminders",
     [](int base, const Services &) { return std::unique_ptr<QWidget>(std::make_unique<TFReminders>(base)); }},
    {"import days",
     [](int base, const Services &) {
         auto w = std::make_unique<TFImportRange>();
         w->TextBase = base;
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"import summary",
     [](int base, const Services &) {
         auto w = std::make_unique<TFImportSummary>();
         w->TextBase = base;
         w->Plan.inserts.resize(1);
         return std::unique_ptr<QWidget>(std::move(w));
     }},
    {"task list",
     [](int base, const Services &services) {
         auto w = std::make_unique<TFPlanPrint>(nullptr, services);
         w->setAttribute(Qt::WA_DeleteOnClose, false);
         w->TextBase = base;
         return std::unique_ptr<QWidget>(std::move(w));
     }},
};

// The key of a text as Qt reads it: the letter after a single "&".
QChar KeyOf(const QString &text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    return QChar(key[0].key()).toUpper();
}

// The texts that carry keys: buttons, and labels that lead to a field.
std::vector<std::pair<QWidget *, QString>> KeyedTexts(QWidget *window)
{
    std::vector<std::pair<QWidget *, QString>> texts;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            texts.emplace_back(w, button->text());
        else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            texts.emplace_back(w, label->text());
    }
    return texts;
}

class DialogKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The settings dialog reads the stored picture mode.
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        SetProcessDateFormats(QLatin1Char('-'));
        m_services.errorBox = [](const QString &) {};
        m_services.messageBox = [](const QString &) {};
        m_services.programFolder = m_dir.path();
    }

    std::unique_ptr<QWidget> shown(const Window &window, int base)
    {
        std::unique_ptr<QWidget> w = window.make(base, m_services);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get())) << window.name;
        return w;
    }

    QTemporaryDir m_dir;
    Services m_services;
};

} // namespace

TEST(Mnemonics, MarkedAsTheLanguageMarksThem)
{
    struct Row { const char *text; int base; char letter; const char *marked; };
    const Row rows[] = {
        {"OK", kTextBaseEnglish, 'O', "&OK"},
        {"Del", kTextBaseEnglish, 'L', "De&l"},
        {"Date ", kTextBaseEnglish, 'D', "&Date "},
        // A letter at the start of a word before the same letter inside one.
        {"AlphaBlend Value", kTextBaseEnglish, 'V', "AlphaBlend &Value"},
        {"Colour of Week ", kTextBaseEnglish, 'K', "Colour of Wee&k "},
        {"Fish & Chips", kTextBaseEnglish, 'C', "Fish && &Chips"},
        // A letter the words lack goes after them, as in the other languages.
        {"Month", kTextBaseEnglish, 'Z', "Month(&Z)"},
        {"确定", kTextBaseSimplifiedChinese, 'O', "确定(&O)"},
        {"刪除", kTextBaseTraditionalChinese, 'l', "刪除(&L)"},
        {"キャンセル", kTextBaseJapanese, 'C', "キャンセル(&C)"},
        // Before a closing colon, ellipsis or blank.
        {"日期:", kTextBaseSimplifiedChinese, 'D', "日期(&D):"},
        {"提醒设置...", kTextBaseSimplifiedChinese, 'R', "提醒设置(&R)..."},
        {"色をしている ", kTextBaseJapanese, 'G', "色をしている(&G) "},
        // A Latin word in a Chinese dialog is marked in place.
        {"Excel", kTextBaseSimplifiedChinese, 'E', "&Excel"},
        {"iCalendar", kTextBaseJapanese, 'I', "&iCalendar"},
    };
    for (const Row &r : rows) {
        const QString text = QString::fromUtf8(r.text);
        const QString marked = WithMnemonic(text, r.base, QChar::fromLatin1(r.letter));
        EXPECT_EQ(S(marked), r.marked) << r.text;
        EXPECT_EQ(KeyOf(marked), QChar::fromLatin1(r.letter).toUpper()) << r.text;
        EXPECT_EQ(WithoutMnemonic(marked), text) << r.text;
        EXPECT_EQ(ShownWords(marked), text) << r.text;
    }
}

TEST_F(DialogKeys, EveryWindowHasKeysOncePerLanguageAndNamesWithoutMarks)
{
    for (const Window &window : kWindows) {
        for (int base : kBases) {
            std::unique_ptr<QWidget> w = shown(window, base);
            std::map<QChar, QString> seen;
            int keyed = 0;
            for (const auto &[control, text] : KeyedTexts(w.get())) {
                const QString where = QStringLiteral("%1 %2 %3 \"%4\"")
                                          .arg(QLatin1String(window.name)).arg(base).arg(control->objectName(), text);
                const QChar key = KeyOf(text);
                // The colour samples show the words alone; every other text has a key.
                ASSERT_FALSE(key.isNull()) << S(where);
                ++keyed;
                const auto [at, fresh] = seen.emplace(key, text);
                EXPECT_TRUE(fresh) << S(where) << " shares its key with \"" << S(at->second) << "\"";
                // Screen readers hear the words, not the mark.
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(a->text(QAccessible::Name), ShownWords(text)) << S(where);
            }
            EXPECT_GE(keyed, 2) << window.name << " " << base;
        }
    }
}

TEST_F(DialogKeys, AltLetterReachesItsControl)
{
    struct Row {
        int window; // in kWindows
        int base;
        Qt::Key key;
        const char *control; // the object that takes the focus
    };
    const Row rows[] = {
        {0, kTextBaseEnglish, Qt::Key_S, "Status"},
        {0, kTextBaseEnglish, Qt::Key_P, "priority"},
        {0, kTextBaseSimplifiedChinese, Qt::Key_D, "BeginDate"},
        {0, kTextBaseJapanese, Qt::Key_R, "RepeatKind"},
        {2, kTextBaseTraditionalChinese, Qt::Key_M, "MdpDate"},
        {3, kTextBaseJapanese, Qt::Key_C, "eTitle"},
        {4, kTextBaseEnglish, Qt::Key_H, "TrackBar3"},
        {4, kTextBaseSimplifiedChinese, Qt::Key_W, "TrackBar2"},
        {5, kTextBaseJapanese, Qt::Key_N, "cbStyle"},
        {5, kTextBaseEnglish, Qt::Key_S, "eSnooze"},
        {6, kTextBaseTraditionalChinese, Qt::Key_D, "DateTimePicker1"},
    };
    for (const Row &r : rows) {
        std::unique_ptr<QWidget> w = shown(kWindows[r.window], r.base);
        QTest::keyClick(QApplication::focusWidget(), r.key, Qt::AltModifier);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // A picker or an editable list holds the focus in its own line edit.
        while (focus->parentWidget() && focus->parentWidget() != w.get()
               && (qobject_cast<QAbstractSpinBox *>(focus->parentWidget())
                   || qobject_cast<QComboBox *>(focus->parentWidget())))
            focus = focus->parentWidget();
        EXPECT_EQ(S(focus->objectName()), r.control) << kWindows[r.window].name << " " << r.base;
    }

    // A button's key presses it: Alt+O is OK in the Chinese query dialog, Alt+C
    // cancels the Japanese reminders dialog, Alt+L deletes in an English editor.
    {
        std::unique_ptr<QWidget> w = shown(kWindows[3], kTextBaseSimplifiedChinese);
        auto *query = static_cast<TFQuery *>(w.get());
        QTest::keyClick(query->eTitle, Qt::Key_O, Qt::AltModifier);
        // A key shows the button pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !query->isVisible(); }));
        EXPECT_EQ(query->result(), QDialog::Accepted);
        EXPECT_FALSE(query->isVisible());
    }
    {
        std::unique_ptr<QWidget> w = shown(kWindows[5], kTextBaseJapanese);
        auto *reminders = static_cast<TFReminders *>(w.get());
        QTest::keyClick(reminders->eLead, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !reminders->isVisible(); }));
        EXPECT_EQ(reminders->result(), QDialog::Rejected);
        EXPECT_FALSE(reminders->isVisible());
    }
    {
        std::unique_ptr<QWidget> w = shown(kWindows[1], kTextBaseEnglish);
        auto *editor = static_cast<TFPlan *>(w.get());
        bool pressed = false;
        QObject::connect(editor->btDel, &QPushButton::clicked, [&] { pressed = true; });
        QTest::keyClick(editor->Content, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed; }));
    }
}

TEST_F(DialogKeys, SettingsRemindersAndImportDaysNameAndDescribeEveryControl)
{
    // The settings, reminders and import days windows of kWindows.
    for (int index : {4, 5, 6}) {
        for (int base : kBases) {
            std::unique_ptr<QWidget> w = shown(kWindows[index], base);
            int checked = 0;
            for (QWidget *control : w->findChildren<QWidget *>()) {
                if (!control->isVisibleTo(w.get()))
                    continue;
                // The parts of a picker or a list are read as the picker or the list.
                QWidget *parent = control->parentWidget();
                if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent))
                    continue;
                auto *label = qobject_cast<QLabel *>(control);
                const bool operated = control->focusPolicy() != Qt::NoFocus;
                // A label that leads to a field is that field's name; one that shows
                // something of its own (a sample, a value, the banner) is a control.
                const bool shows = label && !label->buddy() && label->text().contains(kWord);
                if (!operated && !shows)
                    continue;
                const QString where = QStringLiteral("%1 %2 %3").arg(QLatin1String(kWindows[index].name)).arg(base).arg(control->objectName());
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
                ASSERT_NE(a, nullptr) << S(where);
                ++checked;
                EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << S(where);
                EXPECT_FALSE(a->text(QAccessible::Description).trimmed().isEmpty()) << S(where);
                EXPECT_FALSE(a->text(QAccessible::Name).contains(u'&')) << S(where);
                EXPECT_FALSE(a->text(QAccessible::Description).contains(u'&')) << S(where);
            }
            EXPECT_GE(checked, index == 4 ? 23 : 4) << kWindows[index].name << " " << base;
        }
    }

    // Names and descriptions in the dialog's language.
    for (int base : kBases) {
        const auto text = [base](TextId id) { return UiText(base, id); };
        {
            std::unique_ptr<QWidget> w = shown(kWindows[4], base);
            auto *d = static_cast<TFColor *>(w.get());
            const auto name = [](QWidget *c) { return QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name); };
            const auto help = [](QWidget *c) { return QAccessible::queryAccessibleInterface(c)->text(QAccessible::Description); };
            EXPECT_EQ(name(d->TrackBar3), text(TextId::Height));
            EXPECT_EQ(help(d->TrackBar3), text(TextId::WindowHeightHelp));
            EXPECT_EQ(name(d->TrackBar1), text(TextId::Translucency));
            EXPECT_EQ(name(d->Button2), text(TextId::InProgressColour));
            EXPECT_EQ(help(d->Button2), text(TextId::ColourChooserHelp));
            EXPECT_EQ(help(d->Button6), text(TextId::FontChooserHelp));
            EXPECT_EQ(help(d->Label1), text(TextId::ColourSample));
            EXPECT_EQ(name(d->eFace), text(TextId::BackgroundPicture));
            // A value label is named by its value, read as the slider moves.
            EXPECT_EQ(name(d->Label9), QStringLiteral("800"));
            EXPECT_EQ(help(d->BitBtn1), text(TextId::CloseSettingsHelp));
        }
        {
            std::unique_ptr<QWidget> w = shown(kWindows[5], base);
            auto *d = static_cast<TFReminders *>(w.get());
            EXPECT_EQ(QAccessible::queryAccessibleInterface(d->eLead)->text(QAccessible::Name), text(TextId::ReminderLeadTime));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(d->eSnooze)->text(QAccessible::Description), text(TextId::SnoozeHelp));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(d->btCancel)->text(QAccessible::Description), text(TextId::CloseWithoutSaving));
        }
        {
            std::unique_ptr<QWidget> w = shown(kWindows[6], base);
            auto *d = static_cast<TFImportRange *>(w.get());
            EXPECT_EQ(QAccessible::queryAccessibleInterface(d->DateTimePicker1)->text(QAccessible::Name), text(TextId::RangeFirstDay));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(d->DateTimePicker2)->text(QAccessible::Name), text(TextId::RangeLastDay));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(d->Button2)->text(QAccessible::Description), text(TextId::StopImportHelp));
        }
    }
}
