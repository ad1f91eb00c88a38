#include "sound/midi_out.h"

#include "sound/fluid_synth_out.h"

namespace swarm {

std::unique_ptr<MidiOut> makeSystemMidiOut() { return std::make_unique<FluidSynthOut>(); }

}  // namespace swarm
