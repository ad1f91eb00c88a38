#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace swarm {

// Builds a Standard MIDI File (format 0, one track) from the short messages an output is sent,
// each stamped with the time it was sent. The file plays at 120 beats per minute with 480 ticks
// a beat, so a tick is 25/24 ms; ticks are counted from the start, so rounding never drifts.
//
// Only channel messages go in: a word whose status is not one, or whose data bytes are not
// data, is left out. The file ends with every note closed: a key struck again while it sounds
// is released first, as the synthesiser does; an all-notes-off controller releases its
// channel's notes one by one; and finish() releases whatever is still sounding. So every
// note-on in the file has its own note-off.
class MidiFileWriter {
 public:
  static constexpr int TicksPerBeat = 480;
  static constexpr int MicrosecondsPerBeat = 500000;

  // `startMs` is the moment the recording begins, on the same clock as the messages.
  explicit MidiFileWriter(std::int64_t startMs);

  // A word packed lowest byte first: status, data 1, data 2. A time before the latest one
  // counts as the latest, so a clock that steps back never reorders the file.
  void add(std::uint32_t word, std::int64_t atMs);

  // Releases every note still sounding at `atMs`, ends the track and returns the whole file.
  // The writer is spent afterwards.
  std::vector<std::uint8_t> finish(std::int64_t atMs);

 private:
  void writeEvent(std::int64_t atMs, std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                  int length);
  void writeDelta(std::int64_t atMs);
  void noteOn(int channel, std::uint8_t key, std::uint8_t velocity, std::int64_t atMs);
  void noteOff(int channel, std::uint8_t key, std::uint8_t velocity, std::int64_t atMs);
  void releaseChannel(int channel, std::int64_t atMs);

  std::int64_t startMs_;
  std::int64_t lastTick_ = 0;
  std::vector<std::uint8_t> track_;
  std::array<std::array<bool, 128>, 16> sounding_{};  // [channel][key]
};

}  // namespace swarm
