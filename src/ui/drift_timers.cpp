// The window's side of drift mode: its handlers, named after the Timers group and the timers,
// hand each event to the DriftMode it owns.

#include <QTimer>

#include "sim/step.h"
#include "ui/drift_mode.h"
#include "ui/main_window.h"
#include "ui/panel/settings_view.h"

void TForm1::RadioGroupTimersClick() { settingsView_->takeFrom(RadioGroupTimers); }
void TForm1::TimerColorTimer() { drift_->changeColourMode(); }
void TForm1::TimerRulesTimer() { drift_->changeRule(); }
void TForm1::TimerRadiusTimer() { drift_->changeSightRadius(); }
void TForm1::TimerIndependenceTimer() { drift_->changeIndependence(); }
void TForm1::TimerVarianceTimer() { drift_->changeVariation(); }
void TForm1::TimerResetTimer() { drift_->replaceAgents(); }
void TForm1::TimerTrailsTimer() { drift_->changeTrail(); }
void TForm1::TimerCursorTimer() { drift_->moveCursorTarget(); }
void TForm1::TimerPopulationTimer() { drift_->changePopulation(); }
void TForm1::TimerRefreshTimer() { drift_->clearScreen(); }
void TForm1::TimerSizeTimer() { drift_->changeAgentSize(); }

// TimerOneSecond is switched with the others but has nothing to do; TimerBeatsPerSecond is
// wired with the sound.
void TForm1::connectDriftHandlers() {
  drift_ = std::make_unique<DriftMode>(*this, [] { swarm::runLoop(); });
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
