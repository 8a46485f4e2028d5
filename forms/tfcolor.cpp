#include "forms/tfcolor.h"

#include "forms/errorboundary.h"
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "i18n/texttable.h"
#include "platform/atomicfile.h"
#include "platform/savefailures.h"
#include "settings/settingkeys.h"
#include "storage/storagepaths.h"
#include "web/bannerlink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QComboBox>
#include <QToolTip>

#include <array>
#include <tuple>

namespace vostrel {

TFColor *FColor = nullptr;

namespace {

void SetFontColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

// The dialog as designed; it grows when its texts need more room.
constexpr QSize kDesignedSize(379, 553);

// A colour sample: a label whose text is drawn in the colour it stands for. Its text
// is window text whatever the dialog's background, so the colour set on it shows.
QLabel *Sample(QWidget *parent, const char *name)
{
    auto *label = Named<QLabel>(parent, name);
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QSlider *Slider(QWidget *parent, const char *name, int maximum, int position)
{
    auto *slider = Designed<QSlider>(parent, name, 250, 26);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, maximum);
    slider->setValue(position);
    slider->setSingleStep(255);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

// Copies a file to target, replacing a file there. A file that already is the
// target needs no copy. A copy that fails leaves the old file in place and is told
// once by the error boundary, as any file that could not be saved.
void CopyReplacing(const QString &source, const QString &target)
{
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return;
    QFile in(source);
    AtomicFile out(target);
    QString why;
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
    } else if (out.open()) {
        char buffer[1 << 16];
        qint64 n = 0;
        while ((n = in.read(buffer, sizeof buffer)) > 0 && out.write(buffer, n)) {
        }
        if (n < 0)
            why = in.errorString();
        else if (n == 0 && out.commit())
            return;
    }
    if (why.isEmpty())
        why = out.errorString();
    NoteSaveFailure(target, QStringLiteral("The picture could not be copied to \"%1\": %2")
                                .arg(QDir::toNativeSeparators(target), why));
}

} // namespace

TFColor::TFColor(std::unique_ptr<AppearanceTarget> target, Services services, QWidget *parent)
    : QDialog(parent), m_target(std::move(target)), m_services(std::move(services))
{
    setObjectName(QStringLiteral("FColor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(kDesignedSize);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Label1 = Sample(this, "Label1");
    Button1 = Designed<QPushButton>(this, "Button1", 149, 25);
    Label2 = Sample(this, "Label2");
    Button2 = Designed<QPushButton>(this, "Button2", 149, 25);
    Label3 = Sample(this, "Label3");
    Button3 = Designed<QPushButton>(this, "Button3", 149, 25);
    Label4 = Sample(this, "Label4");
    Button4 = Designed<QPushButton>(this, "Button4", 149, 25);
    Label5 = Sample(this, "Label5");
    Button5 = Designed<QPushButton>(this, "Button5", 149, 25);
    Label6 = Sample(this, "Label6");
    Button6 = Designed<QPushButton>(this, "Button6", 149, 25);
    Label7 = Named<QLabel>(this, "Label7");
    Button7 = Designed<QPushButton>(this, "Button7", 149, 25);
    eFace = Designed<QLineEdit>(this, "eFace", 185, 21);
    cbFaceMode = Designed<QComboBox>(this, "cbFaceMode", 129, 21);
    eFace->setReadOnly(true);
    eFace->setText(QStringLiteral("face.jpg"));
    Label8 = Named<QLabel>(this, "Label8");
    TrackBar1 = Slider(this, "TrackBar1", 255, 100);
    TrackBar1->setEnabled(false);
    Label11 = Named<QLabel>(this, "Label11");
    TrackBar2 = Slider(this, "TrackBar2", 2000, 800);
    Label9 = Named<QLabel>(this, "Label9");
    Label12 = Named<QLabel>(this, "Label12");
    TrackBar3 = Slider(this, "TrackBar3", 2000, 600);
    Label10 = Named<QLabel>(this, "Label10");
    BitBtn1 = Designed<QPushButton>(this, "BitBtn1", 117, 25);
    WebBrowser1 = new BannerLink(this);
    WebBrowser1->setOpener(m_services.openUrl);
    WebBrowser1->setFixedHeight(73);

    // As designed, top to bottom: each sample with its chooser beside it, the picture
    // name, the translucency label over its slider, the width and height sliders with
    // their values, the close button, and the banner along the bottom.
    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(11);
    choices->setVerticalSpacing(14);
    const std::array<std::pair<QLabel *, QPushButton *>, 7> rows{{{Label1, Button1}, {Label2, Button2},
                                                                  {Label3, Button3}, {Label4, Button4},
                                                                  {Label5, Button5}, {Label6, Button6},
                                                                  {Label7, Button7}}};
    for (int r = 0; r < int(rows.size()); ++r) {
        choices->addWidget(rows[size_t(r)].first, r, 0);
        choices->addWidget(rows[size_t(r)].second, r, 1);
    }
    choices->setColumnStretch(0, 1);

    auto *sliders = new QGridLayout;
    sliders->setHorizontalSpacing(3);
    sliders->setVerticalSpacing(4);
    sliders->addWidget(Label8, 0, 0, 1, 3);
    sliders->addWidget(TrackBar1, 1, 1);
    sliders->addWidget(Label11, 2, 0);
    sliders->addWidget(TrackBar2, 2, 1);
    sliders->addWidget(Label9, 2, 2);
    sliders->addWidget(Label12, 3, 0);
    sliders->addWidget(TrackBar3, 3, 1);
    sliders->addWidget(Label10, 3, 2);
    sliders->setColumnMinimumWidth(0, 45);
    // Room for the widest value the sliders give, so the row keeps its place.
    sliders->setColumnMinimumWidth(2, QFontMetrics(font()).horizontalAdvance(QStringLiteral("2000")) + 3);
    sliders->setColumnStretch(1, 1);

    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(BitBtn1);
    close->addSpacing(43);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 24, 12, 8);
    body->setSpacing(0);
    body->addLayout(choices);
    body->addSpacing(6);
    auto *picture = new QHBoxLayout;
    picture->setSpacing(7);
    picture->addWidget(eFace);
    picture->addWidget(cbFaceMode);
    picture->addStretch();
    body->addLayout(picture);
    body->addSpacing(8);
    body->addLayout(sliders);
    body->addSpacing(3);
    body->addLayout(close);
    body->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(WebBrowser1);
    FitToTexts(this, kDesignedSize, true);

    Label8->setBuddy(TrackBar1);
    Label11->setBuddy(TrackBar2);
    Label12->setBuddy(TrackBar3);

    ConnectGuarded(Button1, &QPushButton::clicked, this, m_services, &TFColor::Button1Click);
    ConnectGuarded(Button2, &QPushButton::clicked, this, m_services, &TFColor::Button2Click);
    ConnectGuarded(Button3, &QPushButton::clicked, this, m_services, &TFColor::Button3Click);
    ConnectGuarded(Button4, &QPushButton::clicked, this, m_services, &TFColor::Button4Click);
    ConnectGuarded(Button5, &QPushButton::clicked, this, m_services, &TFColor::Button5Click);
    ConnectGuarded(Button6, &QPushButton::clicked, this, m_services, &TFColor::Button6Click);
    ConnectGuarded(Button7, &QPushButton::clicked, this, m_services, &TFColor::Button7Click);
    ConnectGuarded(TrackBar1, &QSlider::valueChanged, this, m_services, &TFColor::TrackBar1Change);
    ConnectGuarded(TrackBar2, &QSlider::valueChanged, this, m_services, &TFColor::TrackBar2Change);
    ConnectGuarded(TrackBar3, &QSlider::valueChanged, this, m_services, &TFColor::TrackBar3Change);
    ConnectGuarded(BitBtn1, &QPushButton::clicked, this, m_services, &TFColor::BitBtn1Click);
    ConnectGuarded(cbFaceMode, qOverload<int>(&QComboBox::activated), this, m_services, &TFColor::cbFaceModeChange);
    for (QSlider *slider : {TrackBar1, TrackBar2, TrackBar3})
        slider->installEventFilter(this);
}

TFColor::~TFColor()
{
    if (FColor == this)
        FColor = nullptr;
}

void TFColor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFColor::FormShow()
{
    AppearanceSettings &a = m_target->appearance();
    TrackBar1->setEnabled(m_target->translucencyAvailable());

    const QFont formFont = a.FormFont ? *a.FormFont : font();
    setFont(formFont);
    const QList<QWidget *> controls = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        // The banner stands for a web page, not a label of the dialog.
        if ((qobject_cast<QLabel *>(*it) && *it != WebBrowser1) || qobject_cast<QPushButton *>(*it))
            (*it)->setFont(formFont);
    }

    setWindowTitle(UiText(TextBase, TextId::SameColourWarning));
    const std::array<QLabel *, 6> labels{Label1, Label2, Label3, Label4, Label5, Label6};
    const std::array<QPushButton *, 6> buttons{Button1, Button2, Button3, Button4, Button5, Button6};
    // The rows share most of their English words: each key is a letter still free.
    constexpr std::array<char16_t, 6> rowKeys{u'D', u'G', u'R', u'K', u'O', u'F'};
    for (size_t i = 0; i < 6; ++i) {
        const QString text = UiText(TextBase, TextIdAfter(TextId::ToDoColour, int(i)));
        labels[i]->setText(text);
        SetMnemonicText(buttons[i], text, TextBase, QChar(rowKeys[i]));
        buttons[i]->setToolTip(text);
    }
    Label7->setText(UiText(TextBase, TextId::BackgroundPicture));
    SetMnemonicText(Label8, UiText(TextBase, TextId::Translucency), TextBase, u'A');
    SetMnemonicText(Label11, UiText(TextBase, TextId::Width), TextBase, u'W');
    SetMnemonicText(Label12, UiText(TextBase, TextId::Height), TextBase, u'H');
    SetMnemonicText(BitBtn1, UiText(TextBase, TextId::Close), TextBase, u'C');
    SetMnemonicText(Button7, UiText(TextBase, TextId::BackgroundPicture), TextBase, u'P');
    NameControls();

    SetFontColor(Label1, ColorToQColor(a.WaitColor));
    SetFontColor(Label2, ColorToQColor(a.DoingColor));
    SetFontColor(Label3, ColorToQColor(a.OverColor));
    SetFontColor(Label4, ColorToQColor(a.WeekColor));
    SetFontColor(Label5, ColorToQColor(a.OtherColor));
    Label6->setFont(formFont);
    SetFontColor(Label6, ColorToQColor(a.FormColor));

    eFace->setText(a.Face);
    {
        // Items in the order fitted, stretched, tiled; the stored text picks one.
        const QSignalBlocker block(cbFaceMode);
        cbFaceMode->clear();
        for (TextId id : {TextId::PictureFitted, TextId::PictureStretched, TextId::PictureTiled})
            cbFaceMode->addItem(UiText(TextBase, id));
        const QString mode = keys::FaceMode.read().trimmed().toLower();
        cbFaceMode->setCurrentIndex(mode == QLatin1String("stretched") ? 1 : mode == QLatin1String("tiled") ? 2 : 0);
    }

    // Only the size sliders follow the window; the translucency slider keeps where it
    // was last left. Placing them must not move the window.
    const QSize size = m_target->windowSize();
    const QSignalBlocker block2(TrackBar2);
    const QSignalBlocker block3(TrackBar3);
    TrackBar2->setValue(size.width());
    TrackBar3->setValue(size.height());
    Label9->setText(QString::number(size.width()));
    Label10->setText(QString::number(size.height()));
    FitToTexts(this, kDesignedSize, true);
}

void TFColor::NameControls()
{
    auto describe = [](QWidget *control, const QString &name, const QString &description) {
        if (!name.isNull())
            control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    };
    const auto text = [this](TextId id) { return UiText(TextBase, id); };
    const std::array<QLabel *, 6> samples{Label1, Label2, Label3, Label4, Label5, Label6};
    for (QLabel *sample : samples)
        describe(sample, sample->text(), text(TextId::ColourSample));
    for (QPushButton *button : {Button1, Button2, Button3, Button4, Button5})
        describe(button, QString(), text(TextId::ColourChooserHelp));
    describe(Button6, QString(), text(TextId::FontChooserHelp));
    describe(Label7, text(TextId::BackgroundPicture), text(TextId::PictureFileHelp));
    describe(eFace, text(TextId::BackgroundPicture), text(TextId::PictureFileHelp));
    describe(Button7, QString(), text(TextId::PictureChooserHelp));
    describe(cbFaceMode, text(TextId::PicturePlacement), text(TextId::PicturePlacement));
    // The value labels keep their number as their name, so it is read as it changes.
    for (auto [label, slider, value, name, help] :
         {std::tuple{Label8, TrackBar1, static_cast<QLabel *>(nullptr), TextId::Translucency, TextId::TranslucencyHelp},
          std::tuple{Label11, TrackBar2, Label9, TextId::Width, TextId::WindowWidthHelp},
          std::tuple{Label12, TrackBar3, Label10, TextId::Height, TextId::WindowHeightHelp}}) {
        describe(label, QString(), text(help));
        describe(slider, text(name), text(help));
        if (value)
            describe(value, QString(), text(help));
    }
    describe(BitBtn1, QString(), text(TextId::CloseSettingsHelp));
    describe(WebBrowser1, QString(), text(TextId::BannerHelp));
}

void TFColor::chooseTextColor(ColorValue AppearanceSettings::*field, QLabel *sample, const ColorKey &key)
{
    RunGuarded(m_services, [&] {
        AppearanceSettings &a = m_target->appearance();
        if (const std::optional<QColor> chosen = ColorDialog1(ColorToQColor(a.*field), this)) {
            const ColorValue c = QColorToColor(*chosen);
            // The window colour is also the colour key: text in it would vanish.
            if (c == QColorToColor(m_target->backgroundColor())) {
                m_services.messageBox(UiText(TextBase, TextId::SameColourWarning));
                return;
            }
            SetFontColor(sample, ColorToQColor(c));
            a.*field = c;
            key.write(c);
        }
        m_target->applyAppearance();
    });
}

void TFColor::Button1Click() { chooseTextColor(&AppearanceSettings::WaitColor, Label1, keys::WaitColor); }
void TFColor::Button2Click() { chooseTextColor(&AppearanceSettings::DoingColor, Label2, keys::DoingColor); }
void TFColor::Button3Click() { chooseTextColor(&AppearanceSettings::OverColor, Label3, keys::OverColor); }
void TFColor::Button4Click() { chooseTextColor(&AppearanceSettings::WeekColor, Label4, keys::WeekColor); }
void TFColor::Button5Click() { chooseTextColor(&AppearanceSettings::OtherColor, Label5, keys::OtherColor); }

void TFColor::Button6Click()
{
    RunGuarded(m_services, [&] {
        AppearanceSettings &a = m_target->appearance();
        const QFont current = a.FormFont ? *a.FormFont : font();
        const std::optional<ChosenFont> chosen = FontDialog1(current, ColorToQColor(a.FormColor), this);
        if (!chosen)
            return;
        const ColorValue c = QColorToColor(chosen->color);
        SetFontColor(Label6, chosen->color);
        if (a.FormFont)
            *a.FormFont = chosen->font;
        a.FormColor = c;
        keys::FormColor.write(c);
        keys::FormFont.write(chosen->font);
        QToolTip::setFont(chosen->font);
        m_target->applyAppearance();
    });
}

void TFColor::Button7Click()
{
    RunGuarded(m_services, [&] {
        AppearanceSettings &a = m_target->appearance();
        const QString current = LookupFilePath(m_services.programFolder, a.Face);
        const QString preset = !a.Face.isEmpty() && QFileInfo(current).isFile() ? current : QString();
        const QString path = OpenDialog1(preset, this);
        if (path.isEmpty())
            return;
        const QString fileName = QFileInfo(path).fileName();
        // Into the program's folder (or the user's data folder when that cannot be
        // written), where the look is loaded from. A copy that fails is told once; the
        // name is taken all the same.
        CopyReplacing(path, DataFilePath(m_services.programFolder, fileName));
        const QString name = TruncateUtf8(fileName, keys::Face.maxBytes);
        eFace->setText(fileName);
        a.Face = name;
        keys::Face.write(name);
        m_target->applyAppearance();
    });
}

void TFColor::cbFaceModeChange(int index)
{
    static const char *const kModes[] = {"fitted", "stretched", "tiled"};
    if (index < 0 || index > 2)
        return;
    keys::FaceMode.write(QString::fromLatin1(kModes[index]));
    m_target->applyAppearance();
}

void TFColor::TrackBar1Change()
{
    m_target->appearance().AlphaBlendValue = TrackBar1->value();
    m_target->setAlphaValue(TrackBar1->value());
}

void TFColor::TrackBar2Change()
{
    m_target->setWindowWidth(TrackBar2->value());
    Label9->setText(QString::number(m_target->windowSize().width()));
}

void TFColor::TrackBar3Change()
{
    m_target->setWindowHeight(TrackBar3->value());
    Label10->setText(QString::number(m_target->windowSize().height()));
}

void TFColor::TrackBar1Exit()
{
    RunGuarded(m_services, [this] { keys::AlphaBlendValue.write(TrackBar1->value()); });
}
// The size the window took, not the slider's position: the window keeps within a
// usable minimum and the screens, and a size it cannot take must not be stored.
void TFColor::TrackBar2Exit()
{
    RunGuarded(m_services, [this] { keys::Width.write(m_target->windowSize().width()); });
}
void TFColor::TrackBar3Exit()
{
    RunGuarded(m_services, [this] { keys::Height.write(m_target->windowSize().height()); });
}

bool TFColor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus to another control of the dialog stores the value;
        // the dialog losing the active state does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == TrackBar1)
                TrackBar1Exit();
            else if (watched == TrackBar2)
                TrackBar2Exit();
            else if (watched == TrackBar3)
                TrackBar3Exit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFColor::BitBtn1Click() { close(); }

void TFColor::FormClose()
{
    RunGuarded(m_services, [this] { m_target->showTodaysMonth(); });
}

void TFColor::done(int result)
{
    // Every way of closing (the close button, the frame, Escape) ends here.
    FormClose();
    QDialog::done(result);
}

} // namespace vostrel
