#pragma once

#include <cstddef>
#include <memory>

#include "sim/world.h"

namespace swarm {

// The live agents' positions rounded to float, one array per axis, so that a query can compare
// eight agents per instruction instead of loading each record's extended values. A float stands
// for its coordinate to within a sixteenth of a pixel; the queries keep a whole pixel of margin
// and decide everything closer to an edge from the records. Coordinates of 2^20 or more, and
// NaN or infinite ones, are stored as NaN, which no margin test settles.
struct PositionLanes {
  static constexpr int Width = 8;  // floats per AVX2 vector

  // Room for every record, rounded up to whole vectors; each axis aligned for vector loads.
  explicit PositionLanes(int capacity);

  float* x = nullptr;
  float* y = nullptr;
  float* z = nullptr;
  int live = 0;  // agents 0 .. live - 1; the rest of the last vector lies far outside
  unsigned generation = 0;  // counts the rebuilds, so that what is built on the lanes can tell

  static constexpr float FarOutside = 1e30f;
  static float lane(Extended coordinate);
  static int paddedLength(int agents) { return (agents + Width - 1) / Width * Width; }

 private:
  struct AlignedDelete {
    void operator()(float* p) const;
  };
  std::unique_ptr<float[], AlignedDelete> storage_;
};

// Sizes the lanes for agentCapacity() records; called once at start.
void sizeLanesForCapacity();

// Everything below keeps the lanes honest: they are used only inside a step, between two
// message pumps, where nothing but the step itself moves agents; they are rebuilt whenever
// anything else may have.

// The lanes as they stand for a query now, rebuilt first when out of date; null when the
// query must read the records (outside a step, or while messages are pumped).
const PositionLanes* trustedLanes();

// A new step begins: agents may have moved since the last.
void lanesAtStepStart();

// The step moved this agent (or a rule placed it somewhere): its lanes follow it.
void lanesFollow(const Agent& agent);

// Message pumping: while handlers may run, queries read the records; once a pump has handled
// anything, every agent may have moved.
void lanesBeforePump();
void lanesAfterPump(bool handledAnything);

}  // namespace swarm
