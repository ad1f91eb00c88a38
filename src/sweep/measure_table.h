#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the measure program writes for one run: a row of measures every so many steps.
namespace sweep {

inline constexpr std::array<std::string_view, 9> MeasureNames = {
    "polarisation", "milling",     "nearest_neighbour", "cohesion",  "clusters",
    "largest_cluster", "mean_speed", "centre_x",         "centre_y"};
inline constexpr std::size_t MeasureCount = MeasureNames.size();

using Measures = std::array<double, MeasureCount>;

struct MeasureTable {
  std::vector<long> steps;
  std::vector<Measures> rows;
};

// The header, then rows of a whole step and a number for each measure. Anything else is
// refused with one line naming the line it is on.
std::variant<MeasureTable, std::string> readMeasureTable(std::string_view text);

}  // namespace sweep
