/*
 * Turns random draws into changes of the swarm. toggle flips world.driftOn and makes the panel's
 * visibility and the listed timers follow it; the timers' handlers then call the change methods.
 * Those that alter a parameter pass through setAtRandom into the settings model, while the cursor
 * target, the agents and the screen are changed directly.
 */
#include "ui/drift_mode.h"

#include <string_view>

#include "render/draw.h"
#include "sim/random.h"
#include "sim/world.h"
#include "ui/panel/panel_layout.h"
#include "settings/settings_model.h"
#include "ui/timer_switch.h"

using swarm::world;

namespace {

// The key must name an existing row, because the pointer found is dereferenced at once.
const settings::SettingRow& row(std::string_view key) { return *settings::findRow(key); }

}  // namespace

// The setting rows are looked up once and kept as references, so they must outlive this object, as
// must the panel.
DriftMode::DriftMode(ControlPanel& panel, std::function<void()> run)
    : panel_(panel),
      run_(std::move(run)),
      timers_{panel.TimerColor,    panel.TimerRules,      panel.TimerRadius,
              panel.TimerIndependence, panel.TimerVariance, panel.TimerReset,
              panel.TimerTrails,   panel.TimerCursor,     panel.TimerPopulation,
              panel.TimerOneSecond, panel.TimerRefresh,   panel.TimerSize,
              panel.TimerBeatsPerSecond},
      colourMode_(row("color_mode")),
      rule_(row("rule")),
      sightRadius_(row("sight_radius")),
      independence_(row("independence")),
      variation_(row("variation")),
      trail_(row("trail")),
      population_(row("population")),
      agentSize_(row("agent_size")) {}

// The flag is flipped first because the panel and the timers are set from its new value. run_
// comes last since it enters the run loop, by which time the whole mode must already be switched.
void DriftMode::toggle() {
  world.driftOn = !world.driftOn;
  world.cursorX = swarm::random(world.worldWidth - 10);
  world.cursorY = swarm::random(world.worldHeight - 10);
  panel_.GroupBoxControls->setVisible(!world.driftOn);
  for (QTimer* timer : timers_) setTimerEnabled(timer, world.driftOn);
  run_();  // a stopped swarm starts; a running one runs on
}

// The control clamps a draw outside its range, as it would the user's own.
void DriftMode::setAtRandom(const settings::SettingRow& setting, int value) {
  settings::model().set(setting, value);
}

// Adding 1 keeps mode 0 out of the draw.
void DriftMode::changeColourMode() { setAtRandom(colourMode_, swarm::random(10) + 1); }

void DriftMode::changeRule() { setAtRandom(rule_, swarm::random(15) + 1); }

// A draw of 0 lands on the slider's minimum of 1.
void DriftMode::changeSightRadius() { setAtRandom(sightRadius_, swarm::random(400)); }

void DriftMode::changeIndependence() { setAtRandom(independence_, swarm::random(2000) + 1); }

void DriftMode::changeVariation() { setAtRandom(variation_, swarm::random(200)); }

void DriftMode::replaceAgents() { swarm::randomizeAll(); }

void DriftMode::changeTrail() { setAtRandom(trail_, swarm::random(4)); }

// Keeps the target 10 pixels inside the edges.
void DriftMode::moveCursorTarget() {
  world.cursorX = swarm::random(world.worldWidth - 20) + 10;
  world.cursorY = swarm::random(world.worldHeight - 20) + 10;
}

// The offset sets the floor: a draw of 0 gives a population of 20.
void DriftMode::changePopulation() { setAtRandom(population_, swarm::random(675) + 20); }

void DriftMode::clearScreen() { swarm::clearScreen(); }

// A draw of 0 gives size 2, the smallest that drift asks for.
void DriftMode::changeAgentSize() { setAtRandom(agentSize_, swarm::random(47) + 2); }
