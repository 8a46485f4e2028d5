#include "forms/tfcolor.h"

#include "forms/formtext.h"
#include "forms/messagebox.h"
#include "i18n/texttable.h"
#include "settings/settingkeys.h"
#include "storage/storagepaths.h"
#include "web/bannerlink.h"

#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolTip>

namespace vostrel {

TFColor *FColor = nullptr;

namespace {

void SetFontColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

QSlider *Slider(QWidget *parent, const char *name, int left, int top, int maximum, int position)
{
    auto *slider = Place<QSlider>(parent, name, left, top, 250, 26);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, maximum);
    slider->setValue(position);
    slider->setSingleStep(255);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

// Copies a file to target, replacing a file there. A file that already is the
// target needs no copy.
void CopyReplacing(const QString &source, const QString &target)
{
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return;
    // Through a temporary name, so a failed copy leaves the old file in place.
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return;
    QFile::remove(target);
    if (!QFile::rename(temporary, target))
        QFile::remove(temporary);
}

} // namespace

TFColor::TFColor(std::unique_ptr<AppearanceTarget> target, QWidget *parent)
    : QDialog(parent), m_target(std::move(target))
{
    setObjectName(QStringLiteral("FColor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(379, 553);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Label1 = Place<QLabel>(this, "Label1", 32, 32, 161, 13);
    Button1 = Place<QPushButton>(this, "Button1", 204, 24, 149, 25);
    Label2 = Place<QLabel>(this, "Label2", 32, 72, 161, 13);
    Button2 = Place<QPushButton>(this, "Button2", 204, 64, 149, 25);
    Label3 = Place<QLabel>(this, "Label3", 32, 112, 161, 13);
    Button3 = Place<QPushButton>(this, "Button3", 204, 104, 149, 25);
    Label4 = Place<QLabel>(this, "Label4", 32, 152, 161, 13);
    Button4 = Place<QPushButton>(this, "Button4", 204, 144, 149, 25);
    Label5 = Place<QLabel>(this, "Label5", 32, 192, 161, 13);
    Button5 = Place<QPushButton>(this, "Button5", 204, 184, 149, 25);
    Label6 = Place<QLabel>(this, "Label6", 32, 232, 161, 13);
    Button6 = Place<QPushButton>(this, "Button6", 204, 224, 149, 25);
    Label7 = Place<QLabel>(this, "Label7", 32, 268, 161, 13);
    Button7 = Place<QPushButton>(this, "Button7", 204, 263, 149, 25);
    eFace = Place<QLineEdit>(this, "eFace", 32, 296, 289, 21);
    eFace->setReadOnly(true);
    eFace->setText(QStringLiteral("face.jpg"));
    Label8 = Place<QLabel>(this, "Label8", 32, 329, 45, 13);
    TrackBar1 = Slider(this, "TrackBar1", 80, 344, 255, 100);
    TrackBar1->setEnabled(false);
    Label11 = Place<QLabel>(this, "Label11", 32, 388, 45, 13);
    TrackBar2 = Slider(this, "TrackBar2", 80, 383, 2000, 800);
    Label9 = Place<QLabel>(this, "Label9", 336, 388, 40, 13);
    Label12 = Place<QLabel>(this, "Label12", 32, 417, 45, 13);
    TrackBar3 = Slider(this, "TrackBar3", 80, 416, 2000, 600);
    Label10 = Place<QLabel>(this, "Label10", 338, 420, 40, 13);
    BitBtn1 = Place<QPushButton>(this, "BitBtn1", 205, 445, 117, 25);
    WebBrowser1 = new BannerLink(this);
    WebBrowser1->setGeometry(0, height() - 73, width(), 73);

    connect(Button1, &QPushButton::clicked, this, &TFColor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFColor::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFColor::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFColor::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFColor::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFColor::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFColor::Button7Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TFColor::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TFColor::TrackBar2Change);
    connect(TrackBar3, &QSlider::valueChanged, this, &TFColor::TrackBar3Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TFColor::BitBtn1Click);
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
    for (int i = 0; i < 6; ++i) {
        const QString text = UiText(TextBase, TextIdAfter(TextId::ToDoColour, i));
        labels[static_cast<size_t>(i)]->setText(text);
        buttons[static_cast<size_t>(i)]->setText(text);
        buttons[static_cast<size_t>(i)]->setToolTip(text);
    }
    Label7->setText(UiText(TextBase, TextId::BackgroundPicture));
    Label8->setText(UiText(TextBase, TextId::Translucency));
    Label11->setText(UiText(TextBase, TextId::Width));
    Label12->setText(UiText(TextBase, TextId::Height));
    BitBtn1->setText(UiText(TextBase, TextId::Close));
    Button7->setText(UiText(TextBase, TextId::BackgroundPicture));

    SetFontColor(Label1, ColorToQColor(a.WaitColor));
    SetFontColor(Label2, ColorToQColor(a.DoingColor));
    SetFontColor(Label3, ColorToQColor(a.OverColor));
    SetFontColor(Label4, ColorToQColor(a.WeekColor));
    SetFontColor(Label5, ColorToQColor(a.OtherColor));
    Label6->setFont(formFont);
    SetFontColor(Label6, ColorToQColor(a.FormColor));

    eFace->setText(a.Face);

    // Only the size sliders follow the window; the translucency slider keeps where it
    // was last left. Placing them must not move the window.
    const QSize size = m_target->windowSize();
    const QSignalBlocker block2(TrackBar2);
    const QSignalBlocker block3(TrackBar3);
    TrackBar2->setValue(size.width());
    TrackBar3->setValue(size.height());
    Label9->setText(QString::number(size.width()));
    Label10->setText(QString::number(size.height()));
    for (QLabel *label : {Label7, Label8, Label9, Label10, Label11, Label12})
        label->adjustSize();
}

void TFColor::chooseTextColor(ColorValue AppearanceSettings::*field, QLabel *sample, const ColorKey &key)
{
    AppearanceSettings &a = m_target->appearance();
    if (const std::optional<QColor> chosen = ColorDialog1(ColorToQColor(a.*field), this)) {
        const ColorValue c = QColorToColor(*chosen);
        // The window colour is also the colour key: text in it would vanish.
        if (c == QColorToColor(m_target->backgroundColor())) {
            ShowMessageBox(UiText(TextBase, TextId::SameColourWarning));
            return;
        }
        SetFontColor(sample, ColorToQColor(c));
        a.*field = c;
        key.write(c);
    }
    m_target->applyAppearance();
}

void TFColor::Button1Click() { chooseTextColor(&AppearanceSettings::WaitColor, Label1, keys::WaitColor); }
void TFColor::Button2Click() { chooseTextColor(&AppearanceSettings::DoingColor, Label2, keys::DoingColor); }
void TFColor::Button3Click() { chooseTextColor(&AppearanceSettings::OverColor, Label3, keys::OverColor); }
void TFColor::Button4Click() { chooseTextColor(&AppearanceSettings::WeekColor, Label4, keys::WeekColor); }
void TFColor::Button5Click() { chooseTextColor(&AppearanceSettings::OtherColor, Label5, keys::OtherColor); }

void TFColor::Button6Click()
{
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
}

void TFColor::Button7Click()
{
    AppearanceSettings &a = m_target->appearance();
    const QString current = LookupFilePath(a.Face);
    const QString preset = !a.Face.isEmpty() && QFileInfo(current).isFile() ? current : QString();
    const QString path = OpenDialog1(preset, this);
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    // Into the program's folder (or the user's data folder when that cannot be
    // written), where the look is loaded from. A copy that fails is not reported: the
    // name is taken all the same.
    CopyReplacing(path, DataFilePath(fileName));
    const QString name = TruncateUtf8(fileName, keys::Face.maxBytes);
    eFace->setText(fileName);
    a.Face = name;
    keys::Face.write(name);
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
    Label9->adjustSize();
}

void TFColor::TrackBar3Change()
{
    m_target->setWindowHeight(TrackBar3->value());
    Label10->setText(QString::number(m_target->windowSize().height()));
    Label10->adjustSize();
}

void TFColor::TrackBar1Exit() { keys::AlphaBlendValue.write(TrackBar1->value()); }
// The size the window took, not the slider's position: the window keeps within a
// usable minimum and the screens, and a size it cannot take must not be stored.
void TFColor::TrackBar2Exit() { keys::Width.write(m_target->windowSize().width()); }
void TFColor::TrackBar3Exit() { keys::Height.write(m_target->windowSize().height()); }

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

void TFColor::FormClose() { m_target->showTodaysMonth(); }

void TFColor::done(int result)
{
    // Every way of closing (the close button, the frame, Escape) ends here.
    FormClose();
    QDialog::done(result);
}

} // namespace vostrel
