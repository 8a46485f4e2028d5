#pragma once
// Whether a person sits at the command line: a command asks before it changes
// anything only when its standard input is a terminal, and fails plainly otherwise.

namespace vostrel {

bool StandardInputIsTerminal();

} // namespace vostrel
