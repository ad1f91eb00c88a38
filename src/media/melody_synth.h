#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sound/fluid_synth_out.h"

namespace media {

// The film's melody, synthesised offline by the program's own synthesiser as the film is
// encoded: each note is played at the sample its time falls on, and only as much is rendered
// as the film has reached, so that a long film holds no more than a moment of sound.
class MelodySynth {
 public:
  MelodySynth(int sampleRate, std::vector<std::string> soundFonts);

  // From any thread; times never go back. A note that comes after its time has been rendered
  // sounds at once, at the first sample not yet rendered.
  void add(std::int64_t microseconds, std::uint32_t word);

  // Takes the next stretch of samples of each channel.
  using Sink = std::function<void(const float* left, const float* right, int count)>;
  // Renders from where the last call stopped up to sample `end` (excluded), in order.
  void renderUpTo(std::int64_t end, const Sink& sink);

  std::int64_t rendered() const { return rendered_; }

 private:
  struct Note {
    std::int64_t sample;
    std::uint32_t word;
  };

  // Sounds the notes due by the next sample and says where the next one falls (or `end`).
  std::int64_t playDueNotes(std::int64_t end);

  const int sampleRate_;
  swarm::FluidSynthOut synth_;
  bool loadAwaited_ = false;
  std::int64_t rendered_ = 0;
  std::vector<float> left_, right_;

  std::mutex mutex_;  // guards notes_
  std::deque<Note> notes_;
};

}  // namespace media
