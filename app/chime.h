#pragma once
// The program's chime, the resource ":/DING", played without waiting for it.

#include <functional>

namespace vostrel {

// Starts the chime from its beginning, cutting off one still playing. Without an audio
// output nothing is heard and nothing is reported.
void PlayChime();

// Replaces the player (tests count the chimes instead of hearing them); an empty
// function restores the real one.
void SetChimePlayer(std::function<void()> player);

} // namespace vostrel
