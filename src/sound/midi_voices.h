#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "sim/types.h"
#include "sim/world.h"
#include "sound/midi_out.h"

namespace swarm {

// Receives each line the voices log, e.g. the probe memo of the panel.
using MemoSink = std::function<void(const QString& line)>;

// Maps a value onto the 47 notes from 35 up: (value mod range) * 47 / range + 35 in 32-bit
// signed arithmetic. The remainder keeps the sign of the value, so negative values fall below
// 35; a range of 0 counts as 1.
std::int32_t noteOf(std::int32_t value, std::int32_t range);

// The note a heading plays: keyboard 0 has seven notes, one per radian; keyboard 1 has
// forty-seven. Any other keyboard gives no note, so the notes of the last beat stay.
std::optional<std::int32_t> headingNote(Extended heading, int keyboard);

// Short-message words on channel 0, lowest byte first: status, data, velocity 100, 0. The
// program change carries the velocity byte too, although it has only one data byte.
std::uint32_t programChangeWord(int program);
std::uint32_t noteOnWord(int note);

// "who   note   heading", the log line of one sounded note.
QString memoLine(int who, int note, Extended heading);

// The two voiced agents. On each beat each voice maps its agent's heading to a note and, when
// the note differs from the one of the previous beat, logs it and plays it with its own
// instrument. Nothing but a changed note is ever sent: no note-off, no repeat.
class MidiVoices {
 public:
  MidiVoices(MidiOut& out, MemoSink memo);

  // Opens the world's MIDI device and selects voice 1's instrument; no note is played.
  void startUp(const World& world);
  void beat(const World& world);
  void close();

  std::int32_t note1 = 0;
  std::int32_t note2 = 0;
  // No computed note is 0, so the first beat sounds both voices.
  std::int32_t lastNote1 = 0;
  std::int32_t lastNote2 = 0;

 private:
  void sound(int who, std::int32_t note, Extended heading, int instrument);

  MidiOut& out_;
  MemoSink memo_;
};

}  // namespace swarm
