#include "sound/midi_out.h"

#include "sound/alsa_seq_out.h"
#include "sound/fluid_synth_out.h"
#include "sound/midi_fan_out.h"

namespace swarm {

// The built-in synthesiser, and the same messages on a sequencer port for other programs.
std::unique_ptr<MidiOut> makeSystemMidiOut() {
  std::vector<std::unique_ptr<MidiOut>> outputs;
  outputs.push_back(std::make_unique<FluidSynthOut>());
  outputs.push_back(std::make_unique<AlsaSeqOut>());
  return std::make_unique<MidiFanOut>(std::move(outputs));
}

}  // namespace swarm
