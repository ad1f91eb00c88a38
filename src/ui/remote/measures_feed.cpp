/*
 * Packs the swarm's measures into an OSC message, paced by the feed's own clock.
 */
#include "ui/remote/measures_feed.h"

std::optional<remote::OscMessage> MeasuresFeed::due(const swarm::World& world, int spaceMode) {
  const auto now = clock_();
  // With nothing sent yet the first call is due; after that, 99 ms is too soon and 100 ms is
  // enough.
  if (lastSent_ && now - *lastSent_ < Interval) return std::nullopt;
  lastSent_ = now;
  return measuresMessage(measurer_.measure(world, spaceMode));
}

remote::OscMessage measuresMessage(const measure::SwarmMeasures& measures) {
  remote::OscMessage message{"/vantrell/measures", {}};
  for (const double value : measures.values())
    message.arguments.push_back(remote::OscArgument::real(static_cast<float>(value)));
  return message;
}
