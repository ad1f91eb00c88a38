// What lets the program be left alone: the choices made on the command line, the pointer that
// hides over a running swarm, and the display kept awake while the swarm moves.

#include <utility>

#include "desktop/screen_saver.h"
#include "sim/run_state.h"
#include "ui/canvas_widget.h"
#include "ui/idle_pointer.h"
#include "ui/main_window.h"
#include "ui/panel/radio_group.h"

// The sound goes off through the Sound group's own handler, as the user's "N" would.
void TForm1::applyStartChoices(const desktop::StartOptions& start) {
  if (start.noSound) RadioGroupSound->setItemIndex(0);
  driftOnceShown_ = start.drift;
}

void TForm1::watchSwarmRunning() {
  idlePointer_ = new IdlePointer(PaintBox1);
  swarm::setRunningObserver([this](bool running) { swarmRunningChanged(running); });
}

void TForm1::keepDisplayAwakeWith(desktop::ScreenSaverInhibitor* inhibitor) {
  keepAwake_ = inhibitor;
  if (keepAwake_) keepAwake_->setWanted(swarm::swarmRunning());
}

void TForm1::leavePointerAlone() {
  idlePointer_->setSwarmRunning(false);
  delete std::exchange(idlePointer_, nullptr);
}

void TForm1::swarmRunningChanged(bool running) {
  if (idlePointer_) idlePointer_->setSwarmRunning(running);
  if (keepAwake_) keepAwake_->setWanted(running);
}
