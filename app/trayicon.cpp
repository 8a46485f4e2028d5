// The tray icon: the program's icon in the notification area, the way to the
// command menu while the window lies under everything else.
#include "app/tfvostrel.h"
#include "app/monthgrid.h"

#include "app/monthview.h"
#include "app/spokentext.h"
#include "app/windowsummoner.h"

#include <QCursor>
#include <QIcon>
#include <QSystemTrayIcon>

namespace vostrel {

void TFVostrel::createTrayIcon()
{
    CoolTrayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/vostrel.png")), this);
    CoolTrayIcon->setObjectName(QStringLiteral("CoolTrayIcon"));
    // The menu is not handed to the icon: the press handler has to run before it opens.
    connect(CoolTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        Qt::MouseButton button = Qt::LeftButton;
        if (reason == QSystemTrayIcon::Context)
            button = Qt::RightButton;
        else if (reason == QSystemTrayIcon::MiddleClick)
            button = Qt::MiddleButton;
        trayIconPressed(button, QCursor::pos());
    });
    CoolTrayIcon->show();
}

void TFVostrel::trayIconPressed(Qt::MouseButton button, const QPoint &globalPos)
{
    CoolTrayIconMouseDown();
    if (button == Qt::RightButton)
        PmPop->popup(globalPos);
    else if (button == Qt::LeftButton && m_summoner)
        // The way to a calendar buried under other windows.
        m_summoner->summon();
}

void TFVostrel::refreshTrayToolTip()
{
    if (!CoolTrayIcon)
        return;
    const QString tip = TrayToolTip(TextBase, today());
    if (CoolTrayIcon->toolTip() != tip)
        CoolTrayIcon->setToolTip(tip);
}

void TFVostrel::CoolTrayIconMouseDown()
{
    // The add command chosen from the tray starts on today, whatever month is shown.
    m_grid->setSelectedDate(today());
}

} // namespace vostrel
