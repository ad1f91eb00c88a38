/*
 * Draws one random change per call, to the sound or to the tempo, and passes it to the matching
 * setter.
 */
#include "sound/tempo_drift.h"

#include "sim/random.h"

namespace swarm {

void driftTempo(int soundItem, const std::function<void(int)>& setSoundItem,
                const std::function<void(int)>& setBeatsItem) {
  if (random(6) == 5) {
    // Any item other than 0 goes back to 0.
    setSoundItem(soundItem == 0 ? 1 : 0);
    return;
  }
  setBeatsItem(random(5));
}

}  // namespace swarm
