/*
 * Turns timed short messages into the bytes of a MIDI file. add filters each word and appends it
 * to track_ through writeEvent, which puts the delta time in front; sounding_ remembers which keys
 * are down, so that noteOn and releaseChannel can insert missing note-offs. finish closes the
 * track and wraps it in its header. The calls share this state without a lock, so they must not
 * overlap.
 */
#include "sound/midi_file_writer.h"

#include <algorithm>

#include "sound/midi_word.h"

namespace swarm {
namespace {

using namespace midi;

constexpr std::uint8_t Meta = 0xFF;
constexpr std::uint8_t MetaTempo = 0x51;
constexpr std::uint8_t MetaEndOfTrack = 0x2F;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Seven bits a byte, most significant first; every byte but the last has its top bit set.
void appendVariableLength(std::vector<std::uint8_t>& out, std::uint64_t value) {
  // Ten groups of seven bits hold any 64-bit value.
  std::uint8_t groups[10];
  int count = 0;
  // Runs at least once, so zero still gives one byte; 200 splits into 0x48 and 1 and is written as
  // 0x81 0x48.
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

int dataLength(std::uint8_t kind) {
  return kind == ProgramChange || kind == ChannelPressure ? 1 : 2;
}

bool endsNotes(std::uint8_t controller) {
  // The channel mode messages above AllNotesOff end the notes as well.
  return controller == AllSoundOff || controller >= AllNotesOff;
}

}  // namespace

MidiFileWriter::MidiFileWriter(std::int64_t startMs) : startMs_(startMs) {
  // The tempo event: delta time 0, then three data bytes, 07 A1 20 for 500000.
  track_ = {0x00, Meta, MetaTempo, 0x03};
  appendBigEndian(track_, MicrosecondsPerBeat, 3);
}

void MidiFileWriter::add(std::uint32_t word, std::int64_t atMs) {
  const auto status = static_cast<std::uint8_t>(word);
  const auto data1 = static_cast<std::uint8_t>(word >> 8);
  const auto data2 = static_cast<std::uint8_t>(word >> 16);
  const std::uint8_t kind = status & 0xF0;
  const int channel = status & 0x0F;
  const int length = dataLength(kind);
  const bool isChannelMessage = (status & 0x80) != 0 && kind != SystemMessage;
  // Also keeps data1 within the 128 keys of sounding_; data2 is checked only where it will be
  // written.
  if (!isChannelMessage || data1 > 0x7F || (length == 2 && data2 > 0x7F)) return;

  if (kind == NoteOn && data2 > 0) return noteOn(channel, data1, data2, atMs);
  // A note-on with velocity 0 counts as a note-off and is written as it came.
  if (kind == NoteOff || kind == NoteOn) {
    sounding_[channel][data1] = false;
  } else if (kind == ControlChange && endsNotes(data1)) {
    releaseChannel(channel, atMs);
  }
  writeEvent(atMs, status, data1, data2, length);
}

std::vector<std::uint8_t> MidiFileWriter::finish(std::int64_t atMs) {
  for (int channel = 0; channel < 16; ++channel) releaseChannel(channel, atMs);
  writeDelta(atMs);
  track_.insert(track_.end(), {Meta, MetaEndOfTrack, 0x00});

  // Header: six bytes long, format 0 (a single track), one track, the ticks of a beat.
  std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
  appendBigEndian(file, TicksPerBeat, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  appendBigEndian(file, track_.size(), 4);
  file.insert(file.end(), track_.begin(), track_.end());
  track_.clear();
  return file;
}

void MidiFileWriter::noteOn(int channel, std::uint8_t key, std::uint8_t velocity,
                            std::int64_t atMs) {
  if (sounding_[channel][key]) noteOff(channel, key, ReleaseVelocity, atMs);
  sounding_[channel][key] = true;
  writeEvent(atMs, static_cast<std::uint8_t>(NoteOn | channel), key, velocity, 2);
}

void MidiFileWriter::noteOff(int channel, std::uint8_t key, std::uint8_t velocity,
                             std::int64_t atMs) {
  sounding_[channel][key] = false;
  writeEvent(atMs, static_cast<std::uint8_t>(NoteOff | channel), key, velocity, 2);
}

void MidiFileWriter::releaseChannel(int channel, std::int64_t atMs) {
  for (int key = 0; key < 128; ++key)
    if (sounding_[channel][key])
      noteOff(channel, static_cast<std::uint8_t>(key), ReleaseVelocity, atMs);
}

void MidiFileWriter::writeEvent(std::int64_t atMs, std::uint8_t status, std::uint8_t data1,
                                std::uint8_t data2, int length) {
  writeDelta(atMs);
  track_.push_back(status);
  track_.push_back(data1);
  if (length == 2) track_.push_back(data2);
}

void MidiFileWriter::writeDelta(std::int64_t atMs) {
  const std::int64_t elapsedMs = std::max<std::int64_t>(atMs - startMs_, 0);
  // 10 ms gives 4800000 / 500000 = 9 ticks and 20 ms gives 19, so the second delta is 10 and makes
  // up for the dropped fraction. The lower bound lastTick_ keeps the difference from going
  // negative, which the unsigned cast would turn into a huge delta.
  const std::int64_t tick =
      std::max(lastTick_, elapsedMs * 1000 * TicksPerBeat / MicrosecondsPerBeat);
  appendVariableLength(track_, static_cast<std::uint64_t>(tick - lastTick_));
  lastTick_ = tick;
}

}  // namespace swarm
