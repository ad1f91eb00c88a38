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
// Note-off with release velocity 64, the value a sender without release velocity gives: a
// receiver that shapes its release by velocity plays its ordinary release.
std::uint32_t noteOffWord(int note);
// Controller 123 with value 0: every note still held on channel 0 ends.
std::uint32_t allNotesOffWord();

// "who   note   heading", the log line of one sounded note.
QString memoLine(int who, int note, Extended heading);

// The two voiced agents. On each beat each voice maps its agent's heading to a note and, when
// the note differs from the one of the previous beat, logs it and plays it with its own
// instrument, ending the note it left sounding first: each voice is one melody line. A steady
// note is not repeated. Both voices share channel 0, so where they hold the same key one
// note-off ends both.
class MidiVoices {
 public:
  MidiVoices(MidiOut& out, MemoSink memo);

  // Opens the world's MIDI device and selects voice 1's instrument; no note is played.
  void startUp(const World& world);
  // While the swarm stands still, a beat first ends what the voices left sounding, so the
  // program falls silent within a beat of stopping and a note sounded while it is stopped (a
  // click, a slider) lasts one beat. A muted voice 2 ends its note too.
  void beat(const World& world);
  // Told of each note a voice sounds: the voice (1 or 2), the note and its velocity.
  using NoteListener = std::function<void(int voice, int note, int velocity)>;
  void setNoteListener(NoteListener listener) { noteListener_ = std::move(listener); }

  // Ends every note the voices left sounding, now.
  void release();
  // Ends every note, then all notes on the channel, then closes the device: nothing hangs on
  // a receiver that outlives the program.
  void close();

  std::int32_t note1 = 0;
  std::int32_t note2 = 0;
  // No computed note is 0, so the first beat sounds both voices.
  std::int32_t lastNote1 = 0;
  std::int32_t lastNote2 = 0;

 private:
  void sound(int voice, int who, std::int32_t note, Extended heading, int instrument,
             std::optional<std::int32_t>& sounding);
  void end(std::optional<std::int32_t>& sounding);

  MidiOut& out_;
  MemoSink memo_;
  NoteListener noteListener_;
  // The note each voice left sounding, until its note-off.
  std::optional<std::int32_t> sounding1_;
  std::optional<std::int32_t> sounding2_;
};

}  // namespace swarm
