#include "sim/scripted_sequences.h"

#include <optional>
#include <utility>
#include <span>

#include "sim/panel_view.h"
#include "sim/run_state.h"
#include "sim/step.h"
#include "sim/velocity_commands.h"

namespace swarm {
namespace {

struct Script {
  std::span<const double> values;  // one step each
  void (*apply)(Extended value);   // to every agent record
  bool pauseAfterLast;
  std::optional<double> finalValue;  // set after the last step, with no step of its own
};

constexpr double sweepHeadings[] = {-0.4, -0.8, -1.2, -1.6, -2.0, -2.4, -2.8,
                                    -2.4, -2.0, -1.6, -1.2, -0.8, -0.4};
// 8 lies beyond the Set Velocity slider's range on purpose.
constexpr double stepSpeeds[] = {0.8, 2.0, 4.0, 8.0};

const Script directionSweep{sweepHeadings, setAllHeadings, false, std::nullopt};
const Script speedSteps{stepSpeeds, setAllSpeeds, true, 0.8};

const Script& scriptOf(Sequence sequence) {
  return sequence == Sequence::DirectionSweep ? directionSweep : speedSteps;
}

const Script* playing = nullptr;    // the sequence under way, if any
const Script* restartAs = nullptr;  // asked for by a click during it

// Clears the playing state however the sequence ends.
struct PlayingScope {
  explicit PlayingScope(const Script& script) {
    playing = &script;
    restartAs = nullptr;
  }
  ~PlayingScope() { playing = restartAs = nullptr; }
};

void play(const Script& first) {
  PlayingScope scope(first);
  const RunningScope running;  // also through the pauses between its steps
  const Script* script = &first;
  std::size_t next = 0;
  while (next < script->values.size()) {
    script->apply(script->values[next]);
    simulationStep();
    if (restartAs) {
      script = playing = std::exchange(restartAs, nullptr);
      next = 0;
    } else {
      ++next;
    }
    if (next < script->values.size() || script->pauseAfterLast) {
      host.panel->sleepMilliseconds(SequencePauseMs);
    }
  }
  if (script->finalValue) script->apply(*script->finalValue);
}

}  // namespace

void playSequence(Sequence sequence) {
  if (playing) {
    restartAs = &scriptOf(sequence);
    return;
  }
  play(scriptOf(sequence));
}

}  // namespace swarm
