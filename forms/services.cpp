#include "forms/services.h"

#include "forms/errorbox.h"
#include "forms/messagebox.h"
#include "platform/chime.h"
#include "settings/dateformats.h"
#include "storage/storagepaths.h"

namespace vostrel {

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
      openUrl(OpenUrlOnDesktop),
      programFolder(ExecutableDir())
{
}

} // namespace vostrel
