// The web links of the bottom labels: the publisher page, the web chat and the web
// search of the text the bottom label shows.
#include "app/tfvostrel.h"

#include "i18n/webhosts.h"
#include "settings/settingkeys.h"
#include "storage/boundedtext.h"
#include "web/openurl.h"
#include "web/weblinks.h"

#include <QMouseEvent>

#include <functional>

namespace vostrel {

namespace {

// A click on a label: the left button pressed and released over it. A label with no
// text cannot be hit.
class LabelClick : public QObject {
public:
    LabelClick(QLabel *label, std::function<void()> onClick)
        : QObject(label), m_label(label), m_onClick(std::move(onClick))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            auto *e = static_cast<QMouseEvent *>(event);
            m_pressed = e->button() == Qt::LeftButton && !m_label->text().isEmpty();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *e = static_cast<QMouseEvent *>(event);
            const bool click = m_pressed && e->button() == Qt::LeftButton
                && m_label->rect().contains(e->position().toPoint());
            m_pressed = false;
            if (click)
                m_onClick();
        }
        return false;
    }

private:
    QLabel *m_label;
    std::function<void()> m_onClick;
    bool m_pressed = false;
};

} // namespace

void TFVostrel::connectWebLabels()
{
    Label1->setText(QString::fromUtf8(kPublisherSiteName));
    placeHintLabels();
    new LabelClick(Label1, [this] { Label1Click(); });
    new LabelClick(lQQ, [this] { lQQClick(); });
    new LabelClick(Label2, [this] { Label2Click(); });
}

// What the opener answers is not looked at: without a browser nothing happens.

void TFVostrel::Label1Click()
{
    OpenUrl(AddressUrl(PublisherPageAddress(TextBase)));
}

void TFVostrel::lQQClick()
{
    OpenUrl(AddressUrl(WebChatAddress()));
}

void TFVostrel::Label2Click()
{
    OpenUrl(AddressUrl(WebSearchAddress(keys::SearchAddress.read(), TrimBlanksAndControls(Label2->text()))));
}

} // namespace vostrel
