#include "platform/terminal.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace vostrel {

bool StandardInputIsTerminal()
{
#if defined(__unix__) || defined(__APPLE__)
    return isatty(STDIN_FILENO) == 1;
#else
    return false;
#endif
}

} // namespace vostrel
