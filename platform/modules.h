#pragma once
// Parts of the program built as modules of their own beside the executable
// (vostrel-<name>.so) and loaded on first use, so that libraries only some runs need
// (the spreadsheet writer and what it pulls in) cost nothing at start.

#include <QString>

namespace vostrel {

// The function `symbol` of the module `file` ("vostrel-xlsx") in the executable's
// folder, loading the module on first use; it stays loaded for the program's life.
// nullptr when the module or the function is missing, with the loader's reason in
// `error`.
void *ModuleFunction(const QString &file, const char *symbol, QString *error = nullptr);

} // namespace vostrel
