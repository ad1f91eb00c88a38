#pragma once

#include <functional>

namespace swarm {

// Whether the swarm is moving: a run loop, a step or a scripted sequence is under way.
bool swarmRunning();

// Told each time the swarm starts or stops moving, not at every step of a run. The window ties
// to it what matters only while the swarm moves. The observer must not throw: it is also told
// while an exception unwinds a run.
using RunningObserver = std::function<void(bool running)>;
void setRunningObserver(RunningObserver observer);

// Counts one moving activity (a run loop, a step, a sequence) for as long as it lasts, also
// when an exception unwinds it; the first to begin and the last to end tell the observer.
class RunningScope {
 public:
  RunningScope();
  ~RunningScope();
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
};

}  // namespace swarm
