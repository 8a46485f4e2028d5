#include "slidingnotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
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

const QColor kNavy(0x00, 0x00, 0x80);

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
    resize(noticeSize());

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
    if (!AutoPosition)
        return {PositionX, PositionY};
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kWidth, kHeight);
    return {area.right() + 1 - kWidth, area.bottom() + 1 - kHeight};
}

QRect SlidingNotice::titleRect() const { return {kMargin, 0, kWidth - 2 * kMargin, kTitleHeight}; }

QRect SlidingNotice::messageRect() const
{
    return {kMargin, kTitleHeight + 4, kWidth - 2 * kMargin, kHeight - kTitleHeight - 4 - kMargin};
}

void SlidingNotice::Show()
{
    m_stay->stop();
    m_slide->stop();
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

// The notice rises out of the bottom edge of its final place: the bottom stays put
// and the top climbs, showing more of the notice from its title down.
void SlidingNotice::setSlideProgress(double progress)
{
    const int visible = std::clamp(static_cast<int>(std::lround(kHeight * progress)), 1, kHeight);
    setGeometry(m_final.x(), m_final.y() + kHeight - visible, kWidth, visible);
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
    const QRect all(0, 0, kWidth, kHeight);

    QLinearGradient back(0, 0, 0, kHeight);
    back.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    back.setColorAt(1.0, QColor(0xC8, 0xDC, 0xF5));
    p.fillRect(all, back);

    QLinearGradient band(0, 0, 0, kTitleHeight);
    band.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFC));
    band.setColorAt(1.0, QColor(0xA8, 0xC4, 0xEC));
    p.fillRect(QRect(0, 0, kWidth, kTitleHeight), band);

    p.setPen(QColor(0x3A, 0x5A, 0x9A));
    p.drawLine(0, kTitleHeight, kWidth - 1, kTitleHeight);
    p.drawRect(all.adjusted(0, 0, -1, -1));

    const QRect titleRect = this->titleRect();
    p.setFont(TitleFont);
    p.setPen(TitleColor);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(Title, Qt::ElideRight, titleRect.width()));

    const QRect messageRect = this->messageRect();
    QString message = MessageText;
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    p.setFont(MessageFont);
    p.setPen(MessageColor);
    p.drawText(messageRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, message);
}

} // namespace vostrel
