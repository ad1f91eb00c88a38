#pragma once

// Reads a Standard MIDI File back for the tests, independently of the writer: it checks the
// header and the track chunk as a player would, and lists the track's events with their
// absolute times in ticks. Anything malformed is reported, not guessed around.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace swarm::testing {

struct MidiFileEvent {
  std::uint64_t tick = 0;
  std::uint8_t status = 0;  // 0xFF for a meta event
  std::uint8_t data1 = 0;   // the meta type for a meta event
  std::uint8_t data2 = 0;
  std::vector<std::uint8_t> meta;  // a meta event's data

  std::uint8_t kind() const { return status & 0xF0; }
  int channel() const { return status & 0x0F; }
  bool isNoteOn() const { return kind() == 0x90 && data2 > 0; }
  bool isNoteOff() const { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
};

struct MidiFile {
  int format = -1;
  int tracks = 0;
  int ticksPerBeat = 0;
  std::vector<MidiFileEvent> events;  // of the first track, end-of-track included
};

class MidiFileReader {
 public:
  // Throws std::runtime_error naming the first thing wrong.
  static MidiFile read(const std::vector<std::uint8_t>& bytes) {
    MidiFileReader reader(bytes);
    return reader.readFile();
  }

 private:
  explicit MidiFileReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  MidiFile readFile() {
    MidiFile file;
    expectTag("MThd");
    if (number(4) != 6) fail("header length is not 6");
    file.format = static_cast<int>(number(2));
    file.tracks = static_cast<int>(number(2));
    const auto division = number(2);
    if (division & 0x8000) fail("division is in frames, not ticks per beat");
    file.ticksPerBeat = static_cast<int>(division);
    expectTag("MTrk");
    const std::size_t length = number(4);
    const std::size_t end = at_ + length;
    if (end != bytes_.size()) fail("track length does not reach exactly to the end of the file");
    readTrack(file, end);
    return file;
  }

  void readTrack(MidiFile& file, std::size_t end) {
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (at_ < end) {
      MidiFileEvent event;
      tick += variableLength();
      event.tick = tick;
      std::uint8_t first = byte();
      if (first < 0x80) {
        if (running == 0) fail("data byte without a status");
        event.status = running;
        --at_;
      } else {
        event.status = first;
      }
      if (event.status == 0xFF) {
        event.data1 = byte();
        const auto length = variableLength();
        for (std::uint64_t i = 0; i < length; ++i) event.meta.push_back(byte());
        file.events.push_back(event);
        if (event.data1 == 0x2F) {
          if (at_ != end) fail("events after the end of the track");
          return;
        }
        continue;
      }
      if (event.status >= 0xF0) fail("system message in the track");
      running = event.status;
      event.data1 = dataByte();
      if (event.kind() != 0xC0 && event.kind() != 0xD0) event.data2 = dataByte();
      file.events.push_back(event);
    }
    fail("no end-of-track event");
  }

  std::uint64_t variableLength() {
    std::uint64_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = byte();
      value = value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    fail("variable-length number longer than four bytes");
  }

  std::uint8_t dataByte() {
    const std::uint8_t b = byte();
    if (b & 0x80) fail("status byte where a data byte belongs");
    return b;
  }

  std::uint8_t byte() {
    if (at_ >= bytes_.size()) fail("file ends early");
    return bytes_[at_++];
  }

  std::uint64_t number(int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | byte();
    return value;
  }

  void expectTag(const char* tag) {
    for (int i = 0; i < 4; ++i)
      if (byte() != static_cast<std::uint8_t>(tag[i])) fail(std::string("no ") + tag + " chunk");
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(what + " (at byte " + std::to_string(at_) + ")");
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// The note-ons without a note-off of their own: struck again, or left sounding at the end.
inline int unclosedNotes(const MidiFile& file) {
  std::vector<int> sounding(16 * 128, 0);  // [channel * 128 + key]
  int unclosed = 0;
  for (const MidiFileEvent& e : file.events) {
    if (!e.isNoteOn() && !e.isNoteOff()) continue;
    int& key = sounding[e.channel() * 128 + e.data1];
    if (e.isNoteOn() && key) ++unclosed;
    key = e.isNoteOn() ? 1 : 0;
  }
  for (int still : sounding) unclosed += still;
  return unclosed;
}

}  // namespace swarm::testing
