// Any bytes as sequencer events from a client that sends whatever it likes, one event after
// another. An event is a control event or none; what it holds is always on the MIDI wire's
// seven bits and sixteen channels, and a fader's burst keeps one event of each controller.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "sound/control_event.h"

using fuzzing::expect;
using swarm::ControlEvent;

namespace {

void expectOnTheWire(const ControlEvent& e) {
  const bool transport = e.kind == ControlEvent::Kind::Start || e.kind == ControlEvent::Kind::Stop;
  expect(transport ? e.channel == 0 : e.channel >= 1 && e.channel <= 16, "a channel is 1 to 16");
  expect(e.number >= 0 && e.number <= 127 && e.value >= 0 && e.value <= 127,
         "a number and a value are 0 to 127");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ControlEvent> decoded;
  for (std::size_t at = 0; at < size; at += sizeof(snd_seq_event_t)) {
    snd_seq_event_t event{};
    std::memcpy(&event, data + at, std::min(sizeof event, size - at));
    if (const auto control = swarm::controlEventOf(event)) {
      expectOnTheWire(*control);
      decoded.push_back(*control);
    }
  }
  const std::vector<ControlEvent> latest = swarm::latestOfEachController(decoded);
  expect(latest.size() <= decoded.size(), "coalescing never adds an event");
  std::set<std::pair<int, int>> controllers;
  for (const ControlEvent& e : latest)
    if (e.kind == ControlEvent::Kind::Controller)
      expect(controllers.insert({e.channel, e.number}).second, "one event of each controller");
  return 0;
}
