#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "measure/swarm_measures.h"
#include "remote/osc_message.h"

namespace swarm {
struct World;
}

// The swarm's measures for those who follow it over OSC, as /vantrell/measures with one float
// for each, in the order of their names, at most ten times a second: a subscriber plotting them
// needs no more, and they are measured only when due.
class MeasuresFeed {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds Interval{100};

  explicit MeasuresFeed(Clock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // The message, when the last one is at least Interval ago.
  std::optional<remote::OscMessage> due(const swarm::World& world, int spaceMode);

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> lastSent_;
  measure::SwarmMeasurer measurer_;
};

remote::OscMessage measuresMessage(const measure::SwarmMeasures& measures);
