/*
 * Keeps a count of nested activities that decides when the observer is called.
 */
#include "sim/run_state.h"

#include <utility>

namespace swarm {
namespace {

int activities = 0;
RunningObserver observer;

void tell(bool running) {
  if (observer) observer(running);
}

}  // namespace

bool swarmRunning() { return activities > 0; }

void setRunningObserver(RunningObserver newObserver) { observer = std::move(newObserver); }

RunningScope::RunningScope() {
  if (activities++ == 0) tell(true);
}

RunningScope::~RunningScope() {
  // Decremented first, so swarmRunning() is already false inside the observer.
  if (--activities == 0) tell(false);
}

}  // namespace swarm
