/*
 * Passes each change in the swarm's running to the idle pointer and the screen saver inhibitor,
 * either of which may be absent.
 */
#include "ui/unattended_running.h"

#include <utility>

#include "desktop/screen_saver.h"
#include "sim/run_state.h"
#include "ui/idle_pointer.h"

UnattendedRunning::UnattendedRunning(QWidget* surface) : idlePointer_(new IdlePointer(surface)) {
  swarm::setRunningObserver([this](bool running) { swarmRunningChanged(running); });
}

// The observer holds this object's address, so it must not outlast it.
UnattendedRunning::~UnattendedRunning() { swarm::setRunningObserver(nullptr); }

void UnattendedRunning::keepDisplayAwakeWith(desktop::ScreenSaverInhibitor* inhibitor) {
  keepAwake_ = inhibitor;
  // The swarm may already be running, so the present state is passed at once.
  if (keepAwake_) keepAwake_->setWanted(swarm::swarmRunning());
}

void UnattendedRunning::leavePointerAlone() {
  idlePointer_->setSwarmRunning(false);
  delete std::exchange(idlePointer_, nullptr);
}

void UnattendedRunning::swarmRunningChanged(bool running) {
  if (idlePointer_) idlePointer_->setSwarmRunning(running);
  if (keepAwake_) keepAwake_->setWanted(running);
}
