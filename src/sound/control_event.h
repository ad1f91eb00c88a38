#pragma once

#include <alsa/asoundlib.h>

#include <optional>
#include <vector>

namespace swarm {

// What a MIDI controller can ask of the program: a knob or fader moved, a program chosen, the
// transport started or stopped. Channels count from 1 to 16, as controllers print them.
struct ControlEvent {
  enum class Kind { Controller, ProgramChange, Start, Stop };
  Kind kind = Kind::Controller;
  int channel = 0;  // 1 to 16; 0 for Start and Stop, which have none
  int number = 0;   // the controller's number, or the program's, 0 to 127
  int value = 0;    // the controller's value, 0 to 127
  bool operator==(const ControlEvent&) const = default;
};

// The control event a sequencer event carries, or none for everything else (notes, clock,
// the sequencer's own announcements). Values outside the MIDI wire's seven bits are none too:
// a sequencer client may send anything.
std::optional<ControlEvent> controlEventOf(const snd_seq_event_t& event);

// A fader swept by hand sends dozens of values in the time of one frame; only the last of each
// controller matters, kept where it came, and everything else keeps its order.
std::vector<ControlEvent> latestOfEachController(const std::vector<ControlEvent>& events);

}  // namespace swarm
