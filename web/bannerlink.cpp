/*
 * A label shows the publisher host, underlined and centred under a pointing-hand cursor, with the
 * banner address as its tooltip. A left press followed by a left release inside the label opens
 * that address through OpenUrl.
 */
#include "web/bannerlink.h"

#include "i18n/webhosts.h"
#include "web/openurl.h"

#include <QMouseEvent>

namespace vostrel {

QString BannerAddress()
{
    return QStringLiteral("http://") + QString::fromLatin1(kPublisherHost)
        + QStringLiteral("/pro/htm.htm?ID=19");
}

BannerLink::BannerLink(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("WebBrowser1"));
    setText(QString::fromLatin1(kPublisherHost));
    setToolTip(BannerAddress());
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void BannerLink::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void BannerLink::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that began with another button or elsewhere, or a release outside the label, leaves
    // click false, so nothing opens.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // The opener's answer is not looked at: no browser simply means no page.
    if (click)
        OpenUrl(QUrl(BannerAddress()));
}

} // namespace vostrel
