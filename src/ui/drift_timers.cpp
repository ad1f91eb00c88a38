// Drift mode: slow timers that keep changing the parameters at random so that the swarm can
// run unattended. Most act by setting a control of the panel, so the control's own handler
// carries the change into the world, and a draw equal to the current value changes nothing.

#include <QTimer>

#include "render/draw.h"
#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"
#include "ui/main_window.h"
#include "ui/timer_switch.h"

using swarm::world;

namespace {

// The timers that drift mode switches, in the order they are switched.
constexpr QTimer* ControlPanel::*driftTimers[] = {
    &ControlPanel::TimerColor,          &ControlPanel::TimerRules,
    &ControlPanel::TimerRadius,         &ControlPanel::TimerIndependence,
    &ControlPanel::TimerVariance,       &ControlPanel::TimerReset,
    &ControlPanel::TimerTrails,         &ControlPanel::TimerCursor,
    &ControlPanel::TimerPopulation,     &ControlPanel::TimerOneSecond,
    &ControlPanel::TimerRefresh,        &ControlPanel::TimerSize,
    &ControlPanel::TimerBeatsPerSecond,
};

}  // namespace

// Every change of the selection toggles the mode, whichever item was chosen.
void TForm1::RadioGroupTimersClick() {
  world.driftOn = !world.driftOn;
  world.cursorX = swarm::random(world.worldWidth - 10);
  world.cursorY = swarm::random(world.worldHeight - 10);
  GroupBoxControls->setVisible(!world.driftOn);
  for (QTimer* ControlPanel::*timer : driftTimers) setTimerEnabled(this->*timer, world.driftOn);
  swarm::runLoop();  // a stopped swarm starts; a running one runs on
}

void TForm1::TimerColorTimer() { RadioGroupColor->setItemIndex(swarm::random(10) + 1); }

void TForm1::TimerRulesTimer() { RadioGroupRules->setItemIndex(swarm::random(15) + 1); }

// A draw of 0 lands on the slider's minimum of 1.
void TForm1::TimerRadiusTimer() { TrackBarRadius->setValue(swarm::random(400)); }

void TForm1::TimerIndependenceTimer() { TrackBarIndependence->setValue(swarm::random(2000) + 1); }

void TForm1::TimerVarianceTimer() { TrackBarVariance->setValue(swarm::random(200)); }

void TForm1::TimerResetTimer() { swarm::randomizeAll(); }

void TForm1::TimerTrailsTimer() { RadioGroupTrail->setItemIndex(swarm::random(4)); }

// Keeps the target 10 pixels inside the edges.
void TForm1::TimerCursorTimer() {
  world.cursorX = swarm::random(world.worldWidth - 20) + 10;
  world.cursorY = swarm::random(world.worldHeight - 20) + 10;
}

void TForm1::TimerPopulationTimer() { TrackBarPopulation->setValue(swarm::random(675) + 20); }

void TForm1::TimerRefreshTimer() { swarm::clearScreen(); }

void TForm1::TimerSizeTimer() { TrackBarSize->setValue(swarm::random(47) + 2); }

// TimerOneSecond is switched with the others but has nothing to do; TimerBeatsPerSecond is
// wired with the sound.
void TForm1::connectDriftHandlers() {
  RadioGroupTimers->onClick = [this] { RadioGroupTimersClick(); };
  const auto timer = [this](QTimer* control, void (TForm1::*handler)()) {
    connect(control, &QTimer::timeout, this, handler);
  };
  timer(TimerColor, &TForm1::TimerColorTimer);
  timer(TimerRules, &TForm1::TimerRulesTimer);
  timer(TimerRadius, &TForm1::TimerRadiusTimer);
  timer(TimerIndependence, &TForm1::TimerIndependenceTimer);
  timer(TimerVariance, &TForm1::TimerVarianceTimer);
  timer(TimerReset, &TForm1::TimerResetTimer);
  timer(TimerTrails, &TForm1::TimerTrailsTimer);
  timer(TimerCursor, &TForm1::TimerCursorTimer);
  timer(TimerPopulation, &TForm1::TimerPopulationTimer);
  timer(TimerRefresh, &TForm1::TimerRefreshTimer);
  timer(TimerSize, &TForm1::TimerSizeTimer);
}
