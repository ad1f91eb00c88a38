#include "headless/headless_world.h"

#include <ctime>

#include "settings/settings_model.h"
#include "settings/world_start.h"
#include "sim/panel_view.h"
#include "sim/world.h"

namespace headless {

HeadlessHost::HeadlessHost() : panel_(settings::model()) {
  swarm::host = {&canvas_, &panel_};
}

HeadlessHost::~HeadlessHost() { swarm::host = {}; }

void startWorld(const WorldStart& start) {
  // The one world is a global; a second start in the same process begins where the first did.
  // Its records go first, so that a large swarm's are never held twice.
  swarm::world.agents = {};
  swarm::world = swarm::World{};
  settings::SettingsModel& model = settings::model();
  model.reset();
  settings::startWorld(start.width, start.height, start.seed);
  if (!start.savedValues.empty()) settings::applySavedValues(model, start.savedValues);
  settings::applyChoices(model, start.choices);
}

std::uint32_t clockSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

}  // namespace headless
