#pragma once
// The publisher's small banner, as a clickable strip: it names the publisher's site
// and opens the banner page in the default browser when clicked. Windows that carry
// a banner (the task list, the colour dialog) place one of these.

#include "web/openurl.h"

#include <QLabel>

namespace vostrel {

// "http://" + the publisher host + "/pro/htm.htm?ID=19".
QString BannerAddress();

class BannerLink : public QLabel {
    Q_OBJECT
public:
    explicit BannerLink(QWidget *parent = nullptr);

    // What opens the banner page; the desktop's browser unless the window that
    // places the banner gives its own.
    void setOpener(UrlOpener opener) { m_opener = std::move(opener); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    UrlOpener m_opener = OpenUrlOnDesktop;
};

} // namespace vostrel
