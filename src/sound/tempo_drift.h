#pragma once

#include <functional>

namespace swarm {

// One tick of the unattended tempo drift: one time in six the sound is toggled, otherwise a
// random beats-per-second item is chosen. Both act by setting a radio group's item, so the
// group's own handler applies the change, and only when the item actually changes.
void driftTempo(int soundItem, const std::function<void(int)>& setSoundItem,
                const std::function<void(int)>& setBeatsItem);

}  // namespace swarm
