/*
 * Builds the first world in a fixed order: the seed comes before the random placement, which would
 * otherwise not follow from it.
 */
#include "settings/world_start.h"

#include "render/canvas.h"
#include "sim/panel_view.h"
#include "sim/random.h"
#include "sim/world.h"
#include "sim/world_size.h"

namespace settings {

void startWorld(int width, int height, std::uint32_t seed) {
  swarm::placeWorld(width, height);
  swarm::seedRandom(seed);
  swarm::createPopulation();
  swarm::host.canvas->setPenWidth(1);
  swarm::randomizeAll();
}

}  // namespace settings
