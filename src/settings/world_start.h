#pragma once

#include <cstdint>

namespace settings {

class SettingsModel;

// How every world begins, in a window or without one: the world takes its size, the random
// source its seed, all records are made and drawn, and the live agents placed at random.
// The canvas and the panel's view must already be attached.
void startWorld(int width, int height, std::uint32_t seed);

}  // namespace settings
