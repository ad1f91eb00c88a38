/*
 * Narrows sequencer events to four kinds of control event, with channels counted from 1, and thins
 * a batch of them so that a moving controller delivers only its last value. Controller and program
 * events with numbers outside the MIDI range give none rather than being clamped.
 */
#include "sound/control_event.h"

#include <algorithm>

namespace swarm {
namespace {

bool isDataByte(long value) { return value >= 0 && value <= 127; }

// Other kinds never match, so repeated program changes, starts and stops all survive the thinning.
bool sameController(const ControlEvent& a, const ControlEvent& b) {
  return a.kind == ControlEvent::Kind::Controller && b.kind == ControlEvent::Kind::Controller &&
         a.channel == b.channel && a.number == b.number;
}

}  // namespace

std::optional<ControlEvent> controlEventOf(const snd_seq_event_t& event) {
  using Kind = ControlEvent::Kind;
  const snd_seq_ev_ctrl_t& control = event.data.control;
  const int channel = control.channel + 1;
  switch (event.type) {
    case SND_SEQ_EVENT_CONTROLLER:
      if (control.channel > 15 || !isDataByte(control.param) || !isDataByte(control.value))
        return std::nullopt;
      return ControlEvent{Kind::Controller, channel, static_cast<int>(control.param),
                          control.value};
    case SND_SEQ_EVENT_PGMCHANGE:
      if (control.channel > 15 || !isDataByte(control.value)) return std::nullopt;
      return ControlEvent{Kind::ProgramChange, channel, control.value, 0};
    case SND_SEQ_EVENT_START: return ControlEvent{Kind::Start, 0, 0, 0};
    case SND_SEQ_EVENT_STOP: return ControlEvent{Kind::Stop, 0, 0, 0};
    default: return std::nullopt;
  }
}

std::vector<ControlEvent> latestOfEachController(const std::vector<ControlEvent>& events) {
  std::vector<ControlEvent> kept;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto later = std::find_if(events.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                    events.end(), [&](const ControlEvent& e) {
                                      return sameController(events[i], e);
                                    });
    // Values 10, 20 and 30 of one controller, with a start before the 30, come out as the start
    // and then 30: a kept event holds its own place in the order.
    if (later == events.end()) kept.push_back(events[i]);
  }
  return kept;
}

}  // namespace swarm
