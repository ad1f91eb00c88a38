#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/null_canvas.h"
#include "settings/model_panel_view.h"
#include "settings/start_settings.h"

namespace headless {

// The world with nothing to show it: a canvas that draws nothing and the panel answered from
// the settings model, attached for as long as this lives.
class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

 private:
  swarm::NullCanvas canvas_;
  settings::ModelPanelView panel_;
};

// How the world begins: as the window's, so that the same seed and settings give the same world.
struct WorldStart {
  int width = 0;
  int height = 0;
  std::uint32_t seed = 0;
  std::vector<int> savedValues;                  // a settings file's values; empty for none
  std::vector<settings::StartChoice> choices;    // the command line's, in their order
};

// The world and the settings at their starting values, then the start of every world, the
// settings file applied as the user would load it, then the choices, each as the user's change.
// The host must be attached.
void startWorld(const WorldStart& start);

// The seed the window takes when none is given: the clock's.
std::uint32_t clockSeed();

}  // namespace headless
