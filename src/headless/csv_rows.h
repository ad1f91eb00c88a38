#pragma once

#include <cstdint>
#include <cstdio>

namespace measure {
struct SwarmMeasures;
}
namespace swarm {
struct World;
}

// The rows of the two CSV files, written straight to their streams: nothing is kept between
// two rows, however long the run.
namespace headless {

// step, then the measures by name.
void writeMeasuresHeader(std::FILE* stream);
// Each value in as many digits as give back the same double.
void writeMeasuresRow(std::FILE* stream, std::int64_t step, const measure::SwarmMeasures& measures);

// step,agent,x,y,dx,dy
void writeTrajectoriesHeader(std::FILE* stream);
// One row for each live agent, in index order, each value in as many digits as give back the
// same extended-precision number.
void writeTrajectoryRows(std::FILE* stream, std::int64_t step, const swarm::World& world);

}  // namespace headless
