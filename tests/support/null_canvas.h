#pragma once

// A canvas that draws nothing: what remains of a step is the simulation.

#include "render/null_canvas.h"

namespace swarm::testing {

using NullCanvas = swarm::NullCanvas;

}  // namespace swarm::testing
