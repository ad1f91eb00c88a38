#pragma once

namespace swarm {

// ALSA's library writes its own complaints about a missing sound card or sequencer to the
// terminal; the sound devices fail silently instead (the synthesiser reports once, itself).
void quietAlsaErrors();

}  // namespace swarm
