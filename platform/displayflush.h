#pragma once
// Sending what the program asked of the display server now, without waiting for it
// and without handling any event meanwhile (the toolkit's own sync runs the event
// loop, which must not happen in the middle of a repaint).

namespace vostrel {

// Flushes the requests buffered for the display server; nothing on platforms that
// do not buffer them.
void FlushDisplay();

} // namespace vostrel
