// Any bytes through the reader of the population benchmark's JSON. It never crashes or hangs;
// what it refuses it names in one short readable line; what it takes are lines of positive,
// finite times in order of agents.

#include <QByteArray>
#include <cmath>
#include <cstdint>

#include "fuzz_check.h"
#include "step_population_timings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzzing::expect;
  const auto read = bench::stepLinesIn(
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (const auto* problem = std::get_if<QString>(&read)) {
    expect(fuzzing::isOneReadableLine(*problem, 200), "a refusal is one short readable line",
           *problem);
    return 0;
  }
  for (const bench::StepLine& line : std::get<std::vector<bench::StepLine>>(read)) {
    expect(!line.points.empty(), "a line has points");
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      const double ms = line.points[k].y();
      expect(ms > 0 && std::isfinite(ms), "a time is positive and finite");
      expect(k == 0 || line.points[k - 1].x() <= line.points[k].x(), "points in order of agents");
    }
  }
  return 0;
}
