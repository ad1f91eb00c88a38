#include "sim/lane_scan.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace swarm {
namespace {

// Floats stray from the exact distances by under one pixel, so beyond this margin the floats
// settle a comparison.
constexpr float DistanceMargin = 2.0f;

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The sweeps below leave in agent i itself and, when the floats cannot hold its position, the
// padding after the last live agent; the candidates are in index order, so one short pass over
// them finds both.
int withoutSelfAndPadding(SightCandidate* found, int count, int i, int live) {
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    const int j = candidateIndex(found[k]);
    if (j >= live) break;
    found[kept] = found[k];
    kept += j != i;
  }
  return kept;
}

// For each mask of eight lanes, the positions of its set lanes in order, one per byte: the
// permutation that packs the marked lanes of a vector to its front.
constexpr std::array<std::uint64_t, 256> packingOrders() {
  std::array<std::uint64_t, 256> orders{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    int packed = 0;
    for (unsigned lane = 0; lane < 8; ++lane)
      if (mask >> lane & 1) orders[mask] |= std::uint64_t{lane} << (8 * packed++);
  }
  return orders;
}
constexpr std::array<std::uint64_t, 256> PackingOrders = packingOrders();

// How a sweep names the agent of lane k, and where it writes the lanes found: the lanes of the
// program are in index order, so there the lane is the index; the cells' lanes carry their
// indices beside them, and their places, `first` onwards, are written down too.
struct Numbering {
  int first = 0;
  const int* index = nullptr;  // none: the lane is the index
  int* places = nullptr;       // where the places found go, if anywhere

  int at(int k) const { return index ? index[k] : first + k; }
  __attribute__((target("avx2"))) __m256i eight(int k) const {
    if (index) return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + k));
    return placesOf(k);
  }
  __attribute__((target("avx2"))) __m256i placesOf(int k) const {
    return _mm256_add_epi32(_mm256_set1_epi32(first + k),
                            _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }
};

// The lanes of a sweep: k from 0 to count - 1; the vector holding the last may reach past it.
struct SweptLanes {
  const float *x, *y, *z;
  int count;

  // The lanes of the vector at k that lie before `count`.
  unsigned within(int k) const {
    const int left = count - k;
    return left >= PositionLanes::Width ? 0xFFu : (1u << left) - 1;
  }
};

// --- Four lanes at a time, with SSE2 (every x86-64 processor) ---------------------------------

// Stores the marked lanes' candidates one by one, each store unconditional so that nothing
// branches on where the agents happen to be.
int storeMarked(const Numbering& names, int base, unsigned marked, unsigned inside, int* to,
                int* places = nullptr) {
  int count = 0;
  for (int lane = 0; lane < PositionLanes::Width; ++lane) {
    to[count] = names.at(base + lane) | static_cast<int>(((inside >> lane) & 1) * SurelyInside);
    if (places) places[count] = names.first + base + lane;
    count += (marked >> lane) & 1;
  }
  return count;
}

// Lanes of eight agents as two SSE2 halves, compared against a sight box: the lanes not surely
// outside and those surely inside. NaN compares false both ways: neither, the records decide.
struct BoxVerdict {
  unsigned maybe, inside;
};

BoxVerdict boxVerdictSse2(const SweptLanes& lanes, int j, const SightBox& box) {
  const __m128 sign = _mm_set1_ps(-0.0f);
  const __m128 outside = _mm_set1_ps(box.outside), inside = _mm_set1_ps(box.inside);
  const __m128 cx = _mm_set1_ps(box.cx), cy = _mm_set1_ps(box.cy), cz = _mm_set1_ps(box.cz);
  BoxVerdict verdict{0, 0};
  for (int half = 0; half < 2; ++half) {
    const int at = j + 4 * half;
    const __m128 dx = _mm_andnot_ps(sign, _mm_sub_ps(_mm_loadu_ps(lanes.x + at), cx));
    const __m128 dy = _mm_andnot_ps(sign, _mm_sub_ps(_mm_loadu_ps(lanes.y + at), cy));
    const __m128 dz = _mm_andnot_ps(sign, _mm_sub_ps(_mm_loadu_ps(lanes.z + at), cz));
    const __m128 out = _mm_or_ps(_mm_or_ps(_mm_cmpge_ps(dx, outside), _mm_cmpge_ps(dy, outside)),
                                 _mm_cmpge_ps(dz, outside));
    const __m128 in = _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(dx, inside), _mm_cmplt_ps(dy, inside)),
                                 _mm_cmplt_ps(dz, inside));
    verdict.maybe |= (~static_cast<unsigned>(_mm_movemask_ps(out)) & 0xF) << (4 * half);
    verdict.inside |= static_cast<unsigned>(_mm_movemask_ps(in)) << (4 * half);
  }
  return verdict;
}

int sightCandidatesSse2(const SweptLanes& lanes, const Numbering& names, const SightBox& box,
                        SightCandidate* found) {
  int count = 0;
  for (int j = 0; j < lanes.count; j += PositionLanes::Width) {
    const BoxVerdict verdict = boxVerdictSse2(lanes, j, box);
    int* places = names.places ? names.places + count : nullptr;
    count += storeMarked(names, j, verdict.maybe & lanes.within(j), verdict.inside,
                         found + count, places);
  }
  return count;
}

// Squared float distances from agent i to every lane (its own infinite); returns the least.
// _mm_min_ps(v, least) keeps `least` when v is NaN, so NaN lanes never become the least.
float squaredDistancesSse2(const PositionLanes& lanes, int i, bool withDepth, float* squared) {
  const __m128 cx = _mm_set1_ps(lanes.x[i]), cy = _mm_set1_ps(lanes.y[i]),
               cz = _mm_set1_ps(lanes.z[i]);
  const __m128 depthWeight = _mm_set1_ps(withDepth ? 1.0f : 0.0f);
  for (int j = 0; j < lanes.live; j += 4) {
    const __m128 dx = _mm_sub_ps(_mm_load_ps(lanes.x + j), cx);
    const __m128 dy = _mm_sub_ps(_mm_load_ps(lanes.y + j), cy);
    const __m128 dz = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(lanes.z + j), cz), depthWeight);
    _mm_store_ps(squared + j, _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)),
                                         _mm_mul_ps(dz, dz)));
  }
  squared[i] = Infinity;
  __m128 least = _mm_set1_ps(Infinity);
  for (int j = 0; j < lanes.live; j += 4) least = _mm_min_ps(_mm_load_ps(squared + j), least);
  alignas(16) float each[4];
  _mm_store_ps(each, least);
  return std::min(std::min(each[0], each[1]), std::min(each[2], each[3]));
}

int nearestCandidatesSse2(const PositionLanes& lanes, float reachSquared, const float* squared,
                          int* found) {
  const __m128 reach = _mm_set1_ps(reachSquared);
  const int live = lanes.live;
  int count = 0;
  for (int j = 0; j < live; j += PositionLanes::Width) {
    // Not greater, unordered: NaN distances stay in for the records to decide.
    const auto low = static_cast<unsigned>(_mm_movemask_ps(_mm_cmpngt_ps(_mm_load_ps(squared + j), reach)));
    const auto high = static_cast<unsigned>(_mm_movemask_ps(_mm_cmpngt_ps(_mm_load_ps(squared + j + 4), reach)));
    count += storeMarked(Numbering{}, j, low | high << 4, 0, found + count);
  }
  return count;
}

// --- Eight lanes at a time, with AVX2 ---------------------------------------------------------

// Packs the marked lanes of `values` to the front and stores all eight at `to`; returns how
// many were marked. Branch-free: which vectors hold candidates is as random as the agents'
// places, and a mispredicted branch per vector would cost more than the whole comparison.
__attribute__((target("avx2,popcnt"))) int storePacked(__m256i values, unsigned marked, int* to) {
  const __m128i order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&PackingOrders[marked]));
  const __m256i packed = _mm256_permutevar8x32_epi32(values, _mm256_cvtepu8_epi32(order));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), packed);
  return __builtin_popcount(marked);
}

__attribute__((target("avx2,popcnt"))) int sightCandidatesAvx2(const SweptLanes& lanes,
                                                               const Numbering& names,
                                                               const SightBox& box,
                                                               SightCandidate* found) {
  const __m256 sign = _mm256_set1_ps(-0.0f);
  const __m256 outside = _mm256_set1_ps(box.outside);
  const __m256 inside = _mm256_set1_ps(box.inside);
  const __m256 cx = _mm256_set1_ps(box.cx), cy = _mm256_set1_ps(box.cy),
               cz = _mm256_set1_ps(box.cz);
  const __m256i insideFlag = _mm256_set1_epi32(SurelyInside);
  int count = 0;
  for (int j = 0; j < lanes.count; j += PositionLanes::Width) {
    const __m256 dx = _mm256_andnot_ps(sign, _mm256_sub_ps(_mm256_loadu_ps(lanes.x + j), cx));
    const __m256 dy = _mm256_andnot_ps(sign, _mm256_sub_ps(_mm256_loadu_ps(lanes.y + j), cy));
    const __m256 dz = _mm256_andnot_ps(sign, _mm256_sub_ps(_mm256_loadu_ps(lanes.z + j), cz));
    const __m256 out = _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(dx, outside, _CMP_GE_OQ),
                                                 _mm256_cmp_ps(dy, outside, _CMP_GE_OQ)),
                                    _mm256_cmp_ps(dz, outside, _CMP_GE_OQ));
    const __m256 in = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(dx, inside, _CMP_LT_OQ),
                                                  _mm256_cmp_ps(dy, inside, _CMP_LT_OQ)),
                                    _mm256_cmp_ps(dz, inside, _CMP_LT_OQ));
    const unsigned maybe = ~static_cast<unsigned>(_mm256_movemask_ps(out)) & lanes.within(j);
    const __m256i flagged =
        _mm256_or_si256(names.eight(j), _mm256_and_si256(_mm256_castps_si256(in), insideFlag));
    if (names.places) storePacked(names.placesOf(j), maybe, names.places + count);
    count += storePacked(flagged, maybe, found + count);
  }
  return count;
}

int sightCandidates(const SweptLanes& lanes, const Numbering& names, const SightBox& box,
                    SightCandidate* found) {
  return scanPath() == ScanPath::Avx2Lanes ? sightCandidatesAvx2(lanes, names, box, found)
                                           : sightCandidatesSse2(lanes, names, box, found);
}

// As squaredDistancesSse2.
__attribute__((target("avx2"))) float squaredDistancesAvx2(const PositionLanes& lanes, int i,
                                                          bool withDepth, float* squared) {
  const __m256 cx = _mm256_set1_ps(lanes.x[i]), cy = _mm256_set1_ps(lanes.y[i]),
               cz = _mm256_set1_ps(lanes.z[i]);
  const __m256 depthWeight = _mm256_set1_ps(withDepth ? 1.0f : 0.0f);
  for (int j = 0; j < lanes.live; j += PositionLanes::Width) {
    const __m256 dx = _mm256_sub_ps(_mm256_load_ps(lanes.x + j), cx);
    const __m256 dy = _mm256_sub_ps(_mm256_load_ps(lanes.y + j), cy);
    const __m256 dz = _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(lanes.z + j), cz), depthWeight);
    const __m256 sum = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)),
                                     _mm256_mul_ps(dz, dz));
    _mm256_store_ps(squared + j, sum);
  }
  squared[i] = Infinity;
  __m256 least = _mm256_set1_ps(Infinity);
  for (int j = 0; j < lanes.live; j += PositionLanes::Width) {
    least = _mm256_min_ps(_mm256_load_ps(squared + j), least);
  }
  alignas(32) float each[PositionLanes::Width];
  _mm256_store_ps(each, least);
  float smallest = Infinity;
  for (float value : each) smallest = value < smallest ? value : smallest;
  return smallest;
}

__attribute__((target("avx2,popcnt"))) int nearestCandidatesAvx2(const PositionLanes& lanes,
                                                                 float reachSquared,
                                                                 const float* squared,
                                                                 int* found) {
  const __m256 reach = _mm256_set1_ps(reachSquared);
  const int live = lanes.live;
  int count = 0;
  for (int j = 0; j < live; j += PositionLanes::Width) {
    // Not greater, unordered: NaN distances stay in for the records to decide.
    const __m256 near = _mm256_cmp_ps(_mm256_load_ps(squared + j), reach, _CMP_NGT_UQ);
    const auto maybe = static_cast<unsigned>(_mm256_movemask_ps(near));
    count += storePacked(Numbering{}.placesOf(j), maybe, found + count);
  }
  return count;
}

// The squared float distances of the last nearest query; a fixed buffer, so a query never
// allocates. Padded lanes lie far outside and square to infinity.
struct AlignedDelete {
  void operator()(float* p) const { ::operator delete[](p, std::align_val_t{32}); }
};
using SquaredDistances = std::unique_ptr<float[], AlignedDelete>;

SquaredDistances distancesFor(int capacity) {
  const auto length = static_cast<std::size_t>(PositionLanes::paddedLength(capacity));
  return SquaredDistances(
      static_cast<float*>(::operator new[](length * sizeof(float), std::align_val_t{32})));
}

SquaredDistances squaredDistances = distancesFor(agentCapacity());

ScanPath& chosenPath() {
  static ScanPath path = avx2Supported() ? ScanPath::Avx2Lanes : ScanPath::Sse2Lanes;
  return path;
}

}  // namespace

SightBox sightBox(const PositionLanes& lanes, int i, int radius, float margin) {
  // Rounded outwards, so that the margin is never narrower than asked.
  const double r = radius;
  auto outside = static_cast<float>(r + margin);
  if (outside < r + margin) outside = std::nextafter(outside, Infinity);
  auto inside = static_cast<float>(r - margin);
  if (inside > r - margin) inside = std::nextafter(inside, -Infinity);
  return {lanes.x[i], lanes.y[i], lanes.z[i], outside, inside};
}

// A float no larger than m in magnitude is within m * 2^-24 of its coordinate, and the float
// difference of two such is within 4m * 2^-24 of theirs: a quarter of this margin, which is
// the widest, a pixel, for lanes up to 2^20.
float sightMarginWithin(float largest) {
  return std::min(WidestSightMargin, std::max(largest, 1.0f) * 0x1p-20f);
}

// The estimate's error on either side, one pixel of truncation, and in 3D one more for the
// truncated planar distance beneath the depth.
float nearestSlack(bool withDepth) { return (withDepth ? 2.0f : 1.0f) + DistanceMargin; }

bool avx2Supported() {
  static const bool supported = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return supported;
}

void sizeLaneScansForCapacity() { squaredDistances = distancesFor(agentCapacity()); }

ScanPath scanPath() { return chosenPath(); }

void useScanPath(ScanPath path) {
  chosenPath() = path == ScanPath::Avx2Lanes && !avx2Supported() ? ScanPath::Sse2Lanes : path;
}

int laneSightCandidates(const PositionLanes& lanes, int i, int radius, SightCandidate* found) {
  const SweptLanes swept{lanes.x, lanes.y, lanes.z, lanes.live};
  const int count = sightCandidates(swept, Numbering{}, sightBox(lanes, i, radius), found);
  return withoutSelfAndPadding(found, count, i, lanes.live);
}

int placedSightCandidates(const PlacedLanes& lanes, int first, int count, const SightBox& box,
                          SightCandidate* found, int* places) {
  const SweptLanes swept{lanes.x + first, lanes.y + first, lanes.z + first, count};
  return sightCandidates(swept, Numbering{first, lanes.index + first, places}, box, found);
}

int laneNearestCandidates(const PositionLanes& lanes, int i, bool withDepth, int* found) {
  const bool avx2 = scanPath() == ScanPath::Avx2Lanes;
  float* const squared = squaredDistances.get();
  const float least = avx2 ? squaredDistancesAvx2(lanes, i, withDepth, squared)
                           : squaredDistancesSse2(lanes, i, withDepth, squared);
  const float reach = std::sqrt(least) + nearestSlack(withDepth);
  const float reachSquared = reach * reach;
  const int count = avx2 ? nearestCandidatesAvx2(lanes, reachSquared, squared, found)
                         : nearestCandidatesSse2(lanes, reachSquared, squared, found);
  return withoutSelfAndPadding(found, count, i, lanes.live);
}

}  // namespace swarm
