#pragma once

namespace swarm {

// The two short demonstrations behind the Set Direction and Set Velocity read-outs.
enum class Sequence {
  DirectionSweep,  // thirteen headings from -0.4 round to -2.8 and back, one step each
  SpeedSteps,      // speeds 0.8, 2, 4 and 8, one step each, then back to 0.8
};

// Pause between two steps of a sequence, long enough to see each one.
constexpr int SequencePauseMs = 500;

// Plays `sequence` for every agent record: set the value, one simulationStep, pause. Steps
// pump messages, so a further click can arrive while a sequence plays; it does not start a
// second sequence inside the first but makes the one under way start over, from the first
// value of the sequence clicked, once the current step is done.
void playSequence(Sequence sequence);

}  // namespace swarm
