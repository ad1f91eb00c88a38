#pragma once

#include <cstddef>

namespace settings {

class SettingsModel;

// What a change of a row does to the world, as the panel's handler of that control does it,
// and the number its edit then shows (the value itself where the row has no edit). Rows whose
// effect belongs to a feature of the window (the sound, drift) change nothing here: that
// feature listens to the model.
int applyEffect(SettingsModel& model, std::size_t row, int value);

// The caption of the Independence slider, which serves the gravitation rules as their constant.
const char* independenceCaption(int rule);

}  // namespace settings
