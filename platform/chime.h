#pragma once
// The program's chime, the resource ":/DING", played without waiting for it: the
// stand-in for playing the sound resource of the executable.

namespace vostrel {

// Starts the chime from its beginning, cutting off one still playing. Without an audio
// output nothing is heard and nothing is reported.
void PlayChime();

} // namespace vostrel
