#include "forms/services.h"

#include "forms/errorbox.h"
#include "forms/messagebox.h"
#include "platform/chime.h"
#include "platform/desktopapps.h"
#include "settings/dateformats.h"
#include "storage/storagepaths.h"

namespace vostrel {

bool OpenOnDesktop(const QUrl &url)
{
    if (url.isLocalFile() && !DesktopOpensFile(url.toLocalFile()))
        return false;
    return OpenUrlOnDesktop(url);
}

Services::Services()
    : today([] { return Today(); }),
      databaseClock([] { return Now(); }),
      errorBox(ShowErrorBox),
      messageBox(ShowMessageBox),
      question(AskQuestion),
      occurrenceScope(AskOccurrenceScope),
      chooseFile(PickFile),
      runDialog(RunDialog),
      chime(PlayChime),
      openUrl(OpenOnDesktop),
      programFolder(ExecutableDir())
{
}

} // namespace vostrel
