#pragma once

#include <vector>

#include "remote/remote_dispatch.h"

namespace remote_testing {

// A few settings of the panel's kinds: a slider, a group and a key with a section.
inline std::vector<remote::RemoteSetting> someSettings() {
  return {{"population", 5, 700, "Population"},
          {"rule", 0, 18, "Agent Behavioral Rules"},
          {"obstacle_2/top", -15, 32767, "Obstacle 2, top"}};
}
constexpr std::size_t Population = 0, Rule = 1, ObstacleTop = 2;

}  // namespace remote_testing
