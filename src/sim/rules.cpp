#include "sim/rules.h"

#include "sim/world.h"

namespace swarm {

const char* const ruleCaptions[RuleCount] = {
    "0) Move Ignoring Everyone",
    "1) Adopt Nearest Neighbor's Behavior",
    "2) Adopt Behavior of Agents in Sight",
    "3) Seek Cursor (left-click to fix or free)",
    "4) Flee Cursor (left-click to fix or free)",
    "5) Assimilate to Nearest Neighbor's Color",
    "6) Seek Assigned Individual",
    "7) * Empty slot for new rule",
    "8) Seek Nearest Neighbor",
    "9) Flee Nearest Neighbor",
    "10) Too Odd for Words",
    "11) Orvel's Seek Four Points",
    "12) Gravitation of One Massive Body",
    "13) Orvel's Seek Lissajous Figure",
    "14) Flee Larger; Seek Smaller",
    "15) Seek Specified Radius from Cursor",
    "16) Gravitational Attraction to Curson",
    "17) Flee if d < Radius; Seek if d > Radius",
    "18) Gravitation of Two Massive Bodies",
};

void applyRule(int) {}

int nextAgent(int i) {
  int k = i + 1;
  if (k >= world.population) k = 0;
  return k;
}

}  // namespace swarm
