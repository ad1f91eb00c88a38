#pragma once

// The neighbourhood queries as a plain vectorised two-pass scan: the positions of a whole
// sweep copied once into double-precision lanes, a first pass that compares whole boxes (or
// distances) in doubles four lanes at a time with AVX2, two with SSE2, and a second pass that
// decides in extended precision only the few agents that the doubles leave undecided. This is
// what exact queries cost on this machine at best; the benchmark prints the program beside it.

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "sim/world.h"
#include "support/reference_queries.h"

namespace swarm::reference {

// A double stands for its coordinate to within 2^-23 of a pixel below this magnitude, and
// differences and distances stay far within the margin of their exact values. Larger and
// non-finite coordinates become NaN, which every comparison leaves undecided.
inline constexpr Extended LaneCoordinateLimit = 0x1p30L;
inline constexpr double LaneMargin = 0x1p-9;

// The live agents' positions, one array per axis, padded to whole AVX2 vectors with values
// far outside every box.
struct DoubleLanes {
  std::vector<double> x, y, z;
  int live = 0;

  void load() {
    live = std::clamp(world.population, 0, agentCapacity());
    const std::size_t padded = (static_cast<std::size_t>(live) + 3) / 4 * 4;
    for (auto* axis : {&x, &y, &z}) axis->assign(padded, 1e300);
    for (int j = 0; j < live; ++j) {
      x[j] = lane(world.agents[j].x);
      y[j] = lane(world.agents[j].y);
      z[j] = lane(world.agents[j].z);
    }
  }

  static double lane(Extended value) {
    return std::fabs(value) < LaneCoordinateLimit ? static_cast<double>(value)
                                                  : std::numeric_limits<double>::quiet_NaN();
  }
};

// First-pass verdict on one agent.
struct LaneCandidate {
  int index;
  bool decided;  // the doubles alone settled it
};

namespace lanes {

// --- Agents in sight -------------------------------------------------------------------------

struct SightBox {
  double cx, cy, cz;
  double surelyOutside;  // a distance on any axis at least this is outside
  double surelyInside;   // distances on every axis below this are inside
};

inline SightBox sightBox(const DoubleLanes& lanes, int i) {
  const double r = world.sightRadius;
  return {lanes.x[i], lanes.y[i], lanes.z[i], r + LaneMargin, r - LaneMargin};
}

// Appends every agent not surely outside the box, in index order.
__attribute__((target("avx2"))) inline int sightPassAvx2(const DoubleLanes& lanes,
                                                        const SightBox& box, LaneCandidate* found) {
  const __m256d signBit = _mm256_set1_pd(-0.0);
  const __m256d outside = _mm256_set1_pd(box.surelyOutside);
  const __m256d inside = _mm256_set1_pd(box.surelyInside);
  const __m256d cx = _mm256_set1_pd(box.cx), cy = _mm256_set1_pd(box.cy),
                cz = _mm256_set1_pd(box.cz);
  int count = 0;
  for (int j = 0; j < lanes.live; j += 4) {
    const __m256d dx = _mm256_andnot_pd(signBit, _mm256_sub_pd(_mm256_loadu_pd(&lanes.x[j]), cx));
    const __m256d dy = _mm256_andnot_pd(signBit, _mm256_sub_pd(_mm256_loadu_pd(&lanes.y[j]), cy));
    const __m256d dz = _mm256_andnot_pd(signBit, _mm256_sub_pd(_mm256_loadu_pd(&lanes.z[j]), cz));
    const __m256d out = _mm256_or_pd(
        _mm256_or_pd(_mm256_cmp_pd(dx, outside, _CMP_GE_OQ), _mm256_cmp_pd(dy, outside, _CMP_GE_OQ)),
        _mm256_cmp_pd(dz, outside, _CMP_GE_OQ));
    unsigned maybe = ~static_cast<unsigned>(_mm256_movemask_pd(out)) & 0xF;
    if (!maybe) continue;
    const __m256d in = _mm256_and_pd(
        _mm256_and_pd(_mm256_cmp_pd(dx, inside, _CMP_LT_OQ), _mm256_cmp_pd(dy, inside, _CMP_LT_OQ)),
        _mm256_cmp_pd(dz, inside, _CMP_LT_OQ));
    const unsigned sure = static_cast<unsigned>(_mm256_movemask_pd(in));
    for (; maybe; maybe &= maybe - 1) {
      const int lane = __builtin_ctz(maybe);
      found[count++] = {j + lane, ((sure >> lane) & 1) != 0};
    }
  }
  return count;
}

inline int sightPassSse2(const DoubleLanes& lanes, const SightBox& box, LaneCandidate* found) {
  const __m128d signBit = _mm_set1_pd(-0.0);
  const __m128d outside = _mm_set1_pd(box.surelyOutside);
  const __m128d inside = _mm_set1_pd(box.surelyInside);
  const __m128d cx = _mm_set1_pd(box.cx), cy = _mm_set1_pd(box.cy), cz = _mm_set1_pd(box.cz);
  int count = 0;
  for (int j = 0; j < lanes.live; j += 2) {
    const __m128d dx = _mm_andnot_pd(signBit, _mm_sub_pd(_mm_loadu_pd(&lanes.x[j]), cx));
    const __m128d dy = _mm_andnot_pd(signBit, _mm_sub_pd(_mm_loadu_pd(&lanes.y[j]), cy));
    const __m128d dz = _mm_andnot_pd(signBit, _mm_sub_pd(_mm_loadu_pd(&lanes.z[j]), cz));
    const __m128d out = _mm_or_pd(_mm_or_pd(_mm_cmpge_pd(dx, outside), _mm_cmpge_pd(dy, outside)),
                                  _mm_cmpge_pd(dz, outside));
    unsigned maybe = ~static_cast<unsigned>(_mm_movemask_pd(out)) & 0x3;
    if (!maybe) continue;
    const __m128d in = _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(dx, inside), _mm_cmplt_pd(dy, inside)),
                                  _mm_cmplt_pd(dz, inside));
    const unsigned sure = static_cast<unsigned>(_mm_movemask_pd(in));
    for (; maybe; maybe &= maybe - 1) {
      const int lane = __builtin_ctz(maybe);
      found[count++] = {j + lane, ((sure >> lane) & 1) != 0};
    }
  }
  return count;
}

// --- Nearest neighbour -----------------------------------------------------------------------

// Distances in doubles stray from the exact ones by far less than the margin; truncation takes
// up to one more pixel off, and in the 3D view the truncated planar distance one more.
inline double nearestSlack() { return (world.anaglyph ? 2.0 : 1.0) + LaneMargin; }

// Squared distances from agent i to every lane, its own set infinite; returns the least.
__attribute__((target("avx2"))) inline double squaredDistancesAvx2(const DoubleLanes& lanes, int i,
                                                                  double* squared) {
  const __m256d cx = _mm256_set1_pd(lanes.x[i]), cy = _mm256_set1_pd(lanes.y[i]),
                cz = _mm256_set1_pd(lanes.z[i]);
  const __m256d depthWeight = _mm256_set1_pd(world.anaglyph ? 1.0 : 0.0);
  for (int j = 0; j < lanes.live; j += 4) {
    const __m256d dx = _mm256_sub_pd(_mm256_loadu_pd(&lanes.x[j]), cx);
    const __m256d dy = _mm256_sub_pd(_mm256_loadu_pd(&lanes.y[j]), cy);
    const __m256d dz = _mm256_mul_pd(_mm256_sub_pd(_mm256_loadu_pd(&lanes.z[j]), cz), depthWeight);
    _mm256_storeu_pd(&squared[j], _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx),
                                                              _mm256_mul_pd(dy, dy)),
                                                _mm256_mul_pd(dz, dz)));
  }
  squared[i] = std::numeric_limits<double>::infinity();
  __m256d least = _mm256_set1_pd(std::numeric_limits<double>::infinity());
  for (int j = 0; j < lanes.live; j += 4) least = _mm256_min_pd(_mm256_loadu_pd(&squared[j]), least);
  double each[4];
  _mm256_storeu_pd(each, least);
  return std::min(std::min(each[0], each[1]), std::min(each[2], each[3]));
}

// The lanes whose squared distance is not beyond `reach` (NaN included), in index order.
__attribute__((target("avx2"))) inline int nearPassAvx2(const DoubleLanes& lanes,
                                                       const double* squared, double reach,
                                                       int* found) {
  const __m256d limit = _mm256_set1_pd(reach);
  int count = 0;
  for (int j = 0; j < lanes.live; j += 4) {
    unsigned near = static_cast<unsigned>(
        _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(&squared[j]), limit, _CMP_NGT_UQ)));
    for (; near; near &= near - 1) found[count++] = j + __builtin_ctz(near);
  }
  return count;
}

inline double squaredDistancesSse2(const DoubleLanes& lanes, int i, double* squared) {
  const __m128d cx = _mm_set1_pd(lanes.x[i]), cy = _mm_set1_pd(lanes.y[i]),
                cz = _mm_set1_pd(lanes.z[i]);
  const __m128d depthWeight = _mm_set1_pd(world.anaglyph ? 1.0 : 0.0);
  for (int j = 0; j < lanes.live; j += 2) {
    const __m128d dx = _mm_sub_pd(_mm_loadu_pd(&lanes.x[j]), cx);
    const __m128d dy = _mm_sub_pd(_mm_loadu_pd(&lanes.y[j]), cy);
    const __m128d dz = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(&lanes.z[j]), cz), depthWeight);
    _mm_storeu_pd(&squared[j], _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)),
                                          _mm_mul_pd(dz, dz)));
  }
  squared[i] = std::numeric_limits<double>::infinity();
  __m128d least = _mm_set1_pd(std::numeric_limits<double>::infinity());
  for (int j = 0; j < lanes.live; j += 2) least = _mm_min_pd(_mm_loadu_pd(&squared[j]), least);
  double each[2];
  _mm_storeu_pd(each, least);
  return std::min(each[0], each[1]);
}

inline int nearPassSse2(const DoubleLanes& lanes, const double* squared, double reach,
                        int* found) {
  const __m128d limit = _mm_set1_pd(reach);
  int count = 0;
  for (int j = 0; j < lanes.live; j += 2) {
    unsigned near =
        static_cast<unsigned>(_mm_movemask_pd(_mm_cmpngt_pd(_mm_loadu_pd(&squared[j]), limit)));
    for (; near; near &= near - 1) found[count++] = j + __builtin_ctz(near);
  }
  return count;
}

}  // namespace lanes

// One sweep of queries over the same lanes, with the instruction set picked at run time.
class VectorisedScan {
 public:
  explicit VectorisedScan(bool useAvx2 = __builtin_cpu_supports("avx2"))
      : avx2_(useAvx2),
        candidates_(agentCapacity() + 4),
        distances_(agentCapacity() + 4),
        near_(agentCapacity() + 4) {}

  bool usesAvx2() const { return avx2_; }
  void load() { lanes_.load(); }

  // Sets neighborCount, steerX and steerY as agentsInSight does.
  void agentsInSight(int i) {
    const lanes::SightBox box = lanes::sightBox(lanes_, i);
    const int count = avx2_ ? lanes::sightPassAvx2(lanes_, box, candidates_.data())
                            : lanes::sightPassSse2(lanes_, box, candidates_.data());
    const Agent& self = world.agents[i];
    world.neighborCount = 0;
    world.steerX = 0;
    world.steerY = 0;
    if (world.sightRadius < 1) return;
    for (int k = 0; k < count; ++k) {
      const int j = candidates_[k].index;
      if (j == i || j >= lanes_.live) continue;  // padding is undecided beside a NaN centre
      const Agent& other = world.agents[j];
      if (!candidates_[k].decided && !(withinRadius(other.x - self.x, world.sightRadius) &&
                                       withinRadius(other.y - self.y, world.sightRadius) &&
                                       withinRadius(other.z - self.z, world.sightRadius)))
        continue;
      world.neighborCount += 1;
      world.steerX += other.dx;
      world.steerY += other.dy;
    }
  }

  // Sets nearestIndex and nearestDistance as nearestNeighbor does.
  int nearestNeighbor(int i) {
    const double least = avx2_ ? lanes::squaredDistancesAvx2(lanes_, i, distances_.data())
                               : lanes::squaredDistancesSse2(lanes_, i, distances_.data());
    const double reach = std::sqrt(least) + lanes::nearestSlack();
    const int count = avx2_ ? lanes::nearPassAvx2(lanes_, distances_.data(), reach * reach, near_.data())
                            : lanes::nearPassSse2(lanes_, distances_.data(), reach * reach, near_.data());
    const Agent& self = world.agents[i];
    int exactBest = 10000;
    for (int k = 0; k < count; ++k) {
      const int j = near_[k];
      if (j == i || j >= lanes_.live) continue;
      const int d = truncatedDistance(self, world.agents[j]);
      if (d < exactBest) {
        exactBest = d;
        world.nearestIndex = j;
        world.nearestDistance = d;
      }
    }
    return world.nearestIndex;
  }

 private:
  bool avx2_;
  DoubleLanes lanes_;
  std::vector<LaneCandidate> candidates_;
  std::vector<double> distances_;
  std::vector<int> near_;
};

}  // namespace swarm::reference
