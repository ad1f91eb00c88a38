/*
 * Sums positions, speeds and unit headings over the live agents in one pass, then divides by their
 * number.
 */
#include "sim/swarm_motion.h"

#include <cmath>

namespace swarm {

SwarmMotion swarmMotion(const World& w) {
  SwarmMotion motion;
  if (w.population <= 0) return motion;
  double sumX = 0, sumY = 0, headingX = 0, headingY = 0, speeds = 0;
  for (int i = 0; i < w.population; ++i) {
    const Agent& a = w.agents[i];
    sumX += static_cast<double>(a.x);
    sumY += static_cast<double>(a.y);
    const double speed = std::hypot(static_cast<double>(a.dx), static_cast<double>(a.dy));
    speeds += speed;
    // Dividing by a zero speed would give NaN and spoil both heading sums.
    if (speed > 0) {
      headingX += static_cast<double>(a.dx) / speed;
      headingY += static_cast<double>(a.dy) / speed;
    }
  }
  const double n = w.population;
  motion.centreX = w.worldWidth > 0 ? sumX / n / w.worldWidth : 0.0;
  motion.centreY = w.worldHeight > 0 ? sumY / n / w.worldHeight : 0.0;
  // Two moving agents, one heading along +x and one along +y, give hypot(1, 1) / 2, about 0.71.
  motion.polarisation = std::hypot(headingX, headingY) / n;
  motion.meanSpeed = speeds / n;
  return motion;
}

}  // namespace swarm
