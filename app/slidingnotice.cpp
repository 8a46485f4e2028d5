#include "app/slidingnotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace vostrel {

namespace {

// Reminder notices are placed 180 pixels from the right edge and stacked 120 pixels
// apart, so the notice fits that space with a small gap between two of them.
constexpr int kWidth = 180;
constexpr int kHeight = 116;
constexpr int kTitleHeight = 22;
constexpr int kMargin = 8;
// A notice grows taller for a long message, up to three times its designed height;
// beyond that its last line ends in an ellipsis.
constexpr int kMaxHeight = 3 * kHeight;
constexpr int kMessageFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

constexpr int kButtonHeight = 20;

const QColor kNavy(0x00, 0x00, 0x80);

QString plainMessage(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// As much of a wrapped text as fits in `height`, its last shown line ending in an
// ellipsis when some of the text is left out.
QString fitLines(const QString &text, const QFont &font, int width, int height)
{
    const QFontMetrics fm(font);
    if (fm.boundingRect(QRect(0, 0, width, 100000), kMessageFlags, text).height() <= height)
        return text;
    QStringList kept;
    int used = 0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (used + fm.height() > height) {
                layout.endLayout();
                if (!kept.isEmpty())
                    kept.last() = fm.elidedText(kept.last() + QChar(0x2026), Qt::ElideRight, width);
                return kept.join(QLatin1Char('\n'));
            }
            used += fm.height();
            kept << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

SlidingNotice::SlidingNotice(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
    , TitleFont(QApplication::font())
    , MessageFont(QApplication::font())
    , TitleColor(kNavy)
    , MessageColor(kNavy)
    , m_slide(new QVariantAnimation(this))
    , m_stay(new QTimer(this))
{
    TitleFont.setBold(true);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_size = noticeSize();
    resize(m_size);

    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setSlideProgress(v.toDouble()); });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        setSlideProgress(1.0);
        m_phase = Phase::Staying;
        m_stay->start(std::max(StayTime, 0));
    });
    m_stay->setSingleShot(true);
    connect(m_stay, &QTimer::timeout, this, &SlidingNotice::finish);
}

SlidingNotice::~SlidingNotice() = default;

QSize SlidingNotice::noticeSize()
{
    return {kWidth, kHeight};
}

QPoint SlidingNotice::finalPosition() const
{
    // A notice taller than designed grows upwards: its bottom edge stays where the
    // designed one ends, so it never runs off the bottom of the screen.
    if (!AutoPosition)
        return {PositionX, PositionY + kHeight - m_size.height()};
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), m_size);
    return {area.right() + 1 - m_size.width(), area.bottom() + 1 - m_size.height()};
}

int SlidingNotice::titleBandHeight() const
{
    return std::max(kTitleHeight, QFontMetrics(TitleFont).height() + 4);
}

QSize SlidingNotice::contentSize() const
{
    // The designed size, taller when the title or the message need more room.
    const int width = kWidth - 2 * kMargin;
    const int message = QFontMetrics(MessageFont)
                            .boundingRect(QRect(0, 0, width, 100000), kMessageFlags, plainMessage(MessageText))
                            .height();
    return {kWidth, std::clamp(titleBandHeight() + 4 + message + bottomSpace(), kHeight, kMaxHeight)};
}

// Below the message: the margin, or the buttons' row.
int SlidingNotice::bottomSpace() const
{
    return SnoozeText.isEmpty() && OpenText.isEmpty() ? kMargin : kMargin / 2 + kButtonHeight + 2;
}

QRect SlidingNotice::titleRect() const { return {kMargin, 0, kWidth - 2 * kMargin, titleBandHeight()}; }

QRect SlidingNotice::messageRect() const
{
    const int top = titleBandHeight() + 4;
    return {kMargin, top, kWidth - 2 * kMargin, m_size.height() - top - bottomSpace()};
}

void SlidingNotice::Show()
{
    m_stay->stop();
    m_slide->stop();
    m_size = contentSize();
    m_final = finalPosition();
    m_phase = Phase::SlidingIn;
    setSlideProgress(0.0);
    // Stays-on-top puts it above other windows as it appears.
    show();
    update();
    if (AnimateTime > 0) {
        m_slide->setDuration(AnimateTime);
        m_slide->start();
    } else {
        setSlideProgress(1.0);
        m_phase = Phase::Staying;
        m_stay->start(std::max(StayTime, 0));
    }
}

int SlidingNotice::buttonWidth(const QString &text) const
{
    // Two buttons share the row; each may take up to half of it.
    const int room = OpenText.isEmpty() || SnoozeText.isEmpty() ? kWidth - 2 * kMargin : (kWidth - 2 * kMargin) / 2 - 2;
    return std::min(QFontMetrics(MessageFont).horizontalAdvance(text) + 16, room);
}

QRect SlidingNotice::snoozeButtonRect() const
{
    if (SnoozeText.isEmpty())
        return {};
    const int w = buttonWidth(SnoozeText);
    return {m_size.width() - kMargin / 2 - w, m_size.height() - kMargin / 2 - kButtonHeight, w, kButtonHeight};
}

QRect SlidingNotice::openButtonRect() const
{
    if (OpenText.isEmpty())
        return {};
    const int w = buttonWidth(OpenText);
    const QRect snooze = snoozeButtonRect();
    const int right = snooze.isEmpty() ? m_size.width() - kMargin / 2 : snooze.left() - 4;
    return {right - w, m_size.height() - kMargin / 2 - kButtonHeight, w, kButtonHeight};
}

void SlidingNotice::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (snoozeButtonRect().contains(at)) {
        emit snoozeClicked();
        finish();
    } else if (openButtonRect().contains(at)) {
        emit openClicked();
        finish();
    }
}

// The notice rises out of the bottom edge of its final place: the bottom stays put
// and the top climbs, showing more of the notice from its title down.
void SlidingNotice::setSlideProgress(double progress)
{
    const int full = m_size.height();
    const int visible = std::clamp(static_cast<int>(std::lround(full * progress)), 1, full);
    setGeometry(m_final.x(), m_final.y() + full - visible, m_size.width(), visible);
}

void SlidingNotice::finish()
{
    m_phase = Phase::Hidden;
    hide();
    emit hidden();
    if (DeleteWhenHidden)
        deleteLater();
}

void SlidingNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawn at full size whatever the current height, so a sliding notice shows its top.
    const int width = m_size.width();
    const int height = m_size.height();
    const int band = titleBandHeight();
    const QRect all(0, 0, width, height);

    QLinearGradient back(0, 0, 0, height);
    back.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    back.setColorAt(1.0, QColor(0xC8, 0xDC, 0xF5));
    p.fillRect(all, back);

    QLinearGradient bandColour(0, 0, 0, band);
    bandColour.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFC));
    bandColour.setColorAt(1.0, QColor(0xA8, 0xC4, 0xEC));
    p.fillRect(QRect(0, 0, width, band), bandColour);

    p.setPen(QColor(0x3A, 0x5A, 0x9A));
    p.drawLine(0, band, width - 1, band);
    p.drawRect(all.adjusted(0, 0, -1, -1));

    const QRect titleRect = this->titleRect();
    p.setFont(TitleFont);
    p.setPen(TitleColor);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(Title, Qt::ElideRight, titleRect.width()));

    const QRect messageRect = this->messageRect();
    const QString message = fitLines(plainMessage(MessageText), MessageFont, messageRect.width(), messageRect.height());
    p.setFont(MessageFont);
    p.setPen(MessageColor);
    p.drawText(messageRect, (MessageAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextWordWrap,
               message);

    const auto drawButton = [&p, this](const QRect &button, const QString &text) {
        if (button.isEmpty())
            return;
        QLinearGradient face(0, button.top(), 0, button.bottom());
        face.setColorAt(0.0, QColor(0xF4, 0xF8, 0xFE));
        face.setColorAt(1.0, QColor(0xB8, 0xD0, 0xF0));
        p.fillRect(button, face);
        p.setPen(QColor(0x3A, 0x5A, 0x9A));
        p.drawRect(button.adjusted(0, 0, -1, -1));
        p.setPen(MessageColor);
        p.drawText(button, Qt::AlignCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, button.width() - 6));
    };
    drawButton(snoozeButtonRect(), SnoozeText);
    drawButton(openButtonRect(), OpenText);
}

} // namespace vostrel
