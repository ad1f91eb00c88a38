#pragma once

#include "sound/silent_midi_out.h"

namespace swarm::testing {

// An output device that takes every message and plays nothing, for runs that need no sound.
using SilentMidiOut = swarm::SilentMidiOut;

}  // namespace swarm::testing
