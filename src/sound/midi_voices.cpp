/*
 * Turns the headings of two agents into two MIDI melody lines. Free functions do the arithmetic,
 * from heading to note and from note to packed word, while MidiVoices holds what carries over
 * between beats: the last note of each voice, which decides whether to play, and the note left
 * sounding, which decides whether a note-off is due. A beat computes both notes, then hands a
 * changed one to sound, which logs it, ends the voice's old note and sends the new one. startUp
 * opens the device, so it comes before the first beat.
 */
#include "sound/midi_voices.h"

#include <utility>

#include "sim/run_state.h"
#include "sim/steering.h"
#include "sound/float_to_str.h"
#include "sound/midi_word.h"

namespace swarm {
namespace {

using namespace midi;  // every word the voices send is on channel 0

constexpr int Velocity = 100;

constexpr Extended SevenNoteOffset = 3.14159L;  // not quite pi: the top sector is narrow

// Masking data to one byte keeps a negative or large note out of the velocity byte. Note 60 as a
// note-on packs to 0x90 | 0x3C << 8 | 0x64 << 16 = 0x643C90.
std::uint32_t packWord(std::uint32_t status, int data, int data2 = Velocity) {
  return status | (static_cast<std::uint32_t>(data) & 0xFFu) << 8 |
         static_cast<std::uint32_t>(data2) << 16;
}

}  // namespace

std::int32_t noteOf(std::int32_t value, std::int32_t range) {
  if (range == 0) range = 1;
  // 64-bit intermediates keep INT_MIN % -1 defined; the result wraps like 32-bit arithmetic.
  const std::int64_t remainder = static_cast<std::int64_t>(value) % range;
  const auto scaled = static_cast<std::int32_t>(remainder * 47);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(scaled) / range + 35);
}

std::optional<std::int32_t> headingNote(Extended heading, int keyboard) {
  // Heading 0 truncates to 3 here, and 3 * 47 / 7 + 35 = 55; on keyboard 1 it becomes 300, and 300
  // * 47 / 628 + 35 = 57.
  if (keyboard == 0) return noteOf(truncToInt(heading + SevenNoteOffset), 7);
  if (keyboard == 1) return noteOf(truncToInt((heading + 3) * 100), 628);
  return std::nullopt;
}

std::uint32_t programChangeWord(int program) { return packWord(ProgramChange, program); }

std::uint32_t noteOnWord(int note) { return packWord(NoteOn, note); }

std::uint32_t noteOffWord(int note) { return packWord(NoteOff, note, ReleaseVelocity); }

std::uint32_t allNotesOffWord() { return packWord(ControlChange, AllNotesOff, 0); }

QString memoLine(int who, int note, Extended heading) {
  const QString gap = QStringLiteral("   ");
  return QString::number(who) + gap + QString::number(note) + gap + floatToStr(heading);
}

MidiVoices::MidiVoices(MidiOut& out, MemoSink memo) : out_(out), memo_(std::move(memo)) {}

void MidiVoices::startUp(const World& world) {
  out_.open(world.midiDevice);
  out_.shortMessage(programChangeWord(world.instrument1));
}

void MidiVoices::beat(const World& world) {
  if (!swarmRunning()) release();
  if (world.oneVoice) end(sounding2_);

  // Both headings are read before anything is sent, and both notes are computed even when
  // voice 2 is muted, so that voice 2 resumes from its own last note.
  const Extended heading1 = heading(world.agents[world.voicedAgent1]);
  const Extended heading2 = heading(world.agents[world.voicedAgent2]);
  note1 = headingNote(heading1, world.keyboard).value_or(note1);
  note2 = headingNote(heading2, world.keyboard).value_or(note2);

  if (note1 != lastNote1)
    sound(1, world.voicedAgent1, note1, heading1, world.instrument1, sounding1_);
  lastNote1 = note1;
  // Leaving before lastNote2 is updated means that, once unmuted, voice 2 sounds only if its note
  // differs from the last one it had before the mute.
  if (world.oneVoice) return;
  if (note2 != lastNote2)
    sound(2, world.voicedAgent2, note2, heading2, world.instrument2, sounding2_);
  lastNote2 = note2;
}

void MidiVoices::release() {
  end(sounding1_);
  end(sounding2_);
}

void MidiVoices::close() {
  release();
  out_.shortMessage(allNotesOffWord());
  out_.close();
}

void MidiVoices::sound(int voice, int who, std::int32_t note, Extended heading, int instrument,
                       std::optional<std::int32_t>& sounding) {
  if (memo_) memo_(memoLine(who, note, heading));
  // Each voice remembers a single note, so the old one has to be ended before sounding is
  // overwritten, or its note-off could no longer be sent.
  end(sounding);
  // The program is sent before every note because the other voice shares the channel and may have
  // switched it since.
  out_.shortMessage(programChangeWord(instrument));
  const std::uint32_t noteOn = noteOnWord(note);
  out_.shortMessage(noteOn);
  sounding = note;
  if (noteListener_) noteListener_(voice, note, midi::data2Of(noteOn));
}

// Forgetting the note after its note-off makes a second call do nothing, so release and close can
// follow each other freely.
void MidiVoices::end(std::optional<std::int32_t>& sounding) {
  if (!sounding) return;
  out_.shortMessage(noteOffWord(*sounding));
  sounding.reset();
}

}  // namespace swarm
