/*
 * Writes the measures and the agents' state as CSV text, with a header function for each that the
 * caller runs once, before the rows.
 */
#include "headless/csv_rows.h"

#include <algorithm>

#include "measure/swarm_measures.h"
#include "sim/agent_capacity.h"
#include "sim/world.h"

namespace headless {

void writeMeasuresHeader(std::FILE* stream) {
  std::fputs("step", stream);
  for (const std::string_view name : measure::SwarmMeasures::Names)
    std::fprintf(stream, ",%.*s", static_cast<int>(name.size()), name.data());
  std::fputc('\n', stream);
}

void writeMeasuresRow(std::FILE* stream, std::int64_t step, const measure::SwarmMeasures& measures) {
  std::fprintf(stream, "%lld", static_cast<long long>(step));
  // The values must come in the order of Names, or they stand under the wrong headings.
  for (const double value : measures.values()) std::fprintf(stream, ",%.17g", value);
  std::fputc('\n', stream);
}

void writeTrajectoriesHeader(std::FILE* stream) { std::fputs("step,agent,x,y,dx,dy\n", stream); }

void writeTrajectoryRows(std::FILE* stream, std::int64_t step, const swarm::World& world) {
  // The smaller count bounds the index: a population of 900 with room for 700 writes agents 0 to
  // 699.
  const int live = std::min(world.population, swarm::agentCapacity());
  for (int i = 0; i < live; ++i) {
    const swarm::Agent& a = world.agents[i];
    std::fprintf(stream, "%lld,%d,%.21Lg,%.21Lg,%.21Lg,%.21Lg\n", static_cast<long long>(step), i,
                 a.x, a.y, a.dx, a.dy);
  }
}

}  // namespace headless
