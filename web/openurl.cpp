/*
 * OpenUrl uses the opener last given to SetUrlOpener, or QDesktopServices while none is set.
 */
#include "web/openurl.h"

#include <QDesktopServices>

#include <utility>

namespace vostrel {

namespace {

UrlOpener &CurrentOpener()
{
    static UrlOpener opener;
    return opener;
}

} // namespace

bool OpenUrl(const QUrl &url)
{
    const UrlOpener &opener = CurrentOpener();
    if (opener)
        return opener(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener SetUrlOpener(UrlOpener opener)
{
    // Returns the previous opener, so a caller can put it back.
    return std::exchange(CurrentOpener(), std::move(opener));
}

} // namespace vostrel
