#include "sim/message_pump.h"

#include "sim/panel_view.h"
#include "sim/position_lanes.h"

namespace swarm {
namespace {

// Also when a handler's exception unwinds the pump: the lanes then count as stale.
class PumpScope {
 public:
  PumpScope() { lanesBeforePump(); }
  ~PumpScope() { lanesAfterPump(handled_); }
  PumpScope(const PumpScope&) = delete;
  PumpScope& operator=(const PumpScope&) = delete;

  void handled(bool anything) { handled_ = anything; }

 private:
  bool handled_ = true;
};

}  // namespace

void pumpMessages() {
  PumpScope scope;
  scope.handled(host.panel->processMessages());
}

void yieldBetweenAgents() { pumpMessages(); }

}  // namespace swarm
