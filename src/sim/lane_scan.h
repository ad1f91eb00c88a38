#pragma once

#include "sim/position_lanes.h"

namespace swarm {

// How the queries look at the other agents. Records reads every record, with exact shortcuts
// on their bits; the lane scans first sweep the float lanes, eight agents per instruction with
// AVX2 or four with SSE2 (which every x86-64 processor has), and read the records only for the
// few agents the floats cannot settle. Every path gives exactly the same results; the program
// takes AVX2 lanes where the processor has them and SSE2 lanes elsewhere.
enum class ScanPath { Records, Sse2Lanes, Avx2Lanes };

bool avx2Supported();
ScanPath scanPath();
void useScanPath(ScanPath path);  // Avx2Lanes only where avx2Supported()

// The lanes settle sight boxes up to this radius; larger ones read the records.
constexpr int MaxLaneSightRadius = 1 << 20;

// An agent that the lanes could not rule out of a sight box: its index, with SurelyInside set
// when they settle that it lies within the box on every axis. Packed into one int so that a
// whole vector of them is stored at once.
using SightCandidate = int;
constexpr SightCandidate SurelyInside = 1 << 30;  // above every index
constexpr int candidateIndex(SightCandidate c) { return c & (SurelyInside - 1); }

// Room for the candidates of one query: a vector store may write a few entries past the last.
inline int candidateCapacity() { return agentCapacity() + PositionLanes::Width; }

// Sizes the scans' own buffer for agentCapacity() records; called once at start.
void sizeLaneScansForCapacity();

// A sight box in float lanes. Floats stray from the exact differences by under a quarter pixel
// per axis, so a whole pixel of margin on either side of the radius settles a comparison.
struct SightBox {
  float cx, cy, cz;
  float outside;  // a difference at least this on any axis is outside
  float inside;   // differences below this on every axis are inside
};
// The widest margin settles every comparison between lanes of the program, up to 2^20 in
// magnitude; lanes known to be no larger than `largest` in magnitude need a margin only as
// wide as sightMarginWithin(largest).
constexpr float WidestSightMargin = 1.0f;
SightBox sightBox(const PositionLanes& lanes, int i, int radius,
                  float margin = WidestSightMargin);
float sightMarginWithin(float largest);

// Lanes of agents in an order of their own, as the cells keep them, each named by the index
// beside it.
struct PlacedLanes {
  const float *x, *y, *z;
  const int* index;
};

// The agents at places first to first + count - 1 of the lanes that may lie in the box, as
// laneSightCandidates judges them, into `found`, and their places into `places`. Reads up to
// Width - 1 places past the last; stores up to Width - 1 entries past the last candidate.
int placedSightCandidates(const PlacedLanes& lanes, int first, int count, const SightBox& box,
                          SightCandidate* found, int* places);

// Whole pixels that a truncated nearest distance can fall below its float estimate.
float nearestSlack(bool withDepth);

// The live agents other than i that may lie in the box of half-width `radius` (1 up to
// MaxLaneSightRadius) around agent i, in index order, into `found` (candidateCapacity()
// entries). Returns their number.
int laneSightCandidates(const PositionLanes& lanes, int i, int radius, SightCandidate* found);

// The live agents other than i that may be nearest to agent i in whole pixels, in index order:
// every agent whose distance in floats comes within the possible error of the smallest one,
// into `found` (candidateCapacity() entries). Returns their number.
int laneNearestCandidates(const PositionLanes& lanes, int i, bool withDepth, int* found);

}  // namespace swarm
