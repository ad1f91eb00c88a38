/*
 * Keeps notes by sample position and renders in stretches that end where the next note falls, so
 * that it starts on its own sample. The mutex covers only the notes; rendered_ and the buffers
 * have no guard, so renderUpTo belongs to one thread at a time.
 */
#include "media/melody_synth.h"

#include <algorithm>
#include <utility>

namespace media {
namespace {

constexpr std::int64_t RenderChunk = 4096;

swarm::FluidSynthOptions offlineOptions(int sampleRate, std::vector<std::string> soundFonts) {
  swarm::FluidSynthOptions options;
  options.soundFonts = std::move(soundFonts);
  options.audioDrivers.clear();
  options.silenceBeforeRest = std::chrono::milliseconds::zero();  // silence is part of the film
  options.sampleRate = sampleRate;
  return options;
}

}  // namespace

MelodySynth::MelodySynth(int sampleRate, std::vector<std::string> soundFonts)
    : sampleRate_(sampleRate),
      synth_(offlineOptions(sampleRate, std::move(soundFonts))),
      left_(RenderChunk),
      right_(RenderChunk) {
  synth_.open(0);  // the SoundFont loads on the synthesiser's thread meanwhile
}

void MelodySynth::add(std::int64_t microseconds, std::uint32_t word) {
  // Rounded down to a whole sample: 500,000 microseconds at 48,000 Hz is sample 24,000.
  const std::int64_t sample = microseconds * sampleRate_ / 1'000'000;
  std::lock_guard lock(mutex_);
  notes_.push_back({sample, word});
}

void MelodySynth::renderUpTo(std::int64_t end, const Sink& sink) {
  if (!loadAwaited_) {
    synth_.waitUntilLoaded();  // without its SoundFont the synthesiser renders silence
    loadAwaited_ = true;
  }
  while (rendered_ < end) {
    // Up to 10,000 with a note at 5,000, the stretches end at 4,096, 5,000, 9,096 and 10,000.
    const std::int64_t stop = std::min({playDueNotes(end), end, rendered_ + RenderChunk});
    const int count = static_cast<int>(stop - rendered_);
    synth_.renderInto(left_.data(), right_.data(), count);
    sink(left_.data(), right_.data(), count);
    rendered_ = stop;
  }
}

std::int64_t MelodySynth::playDueNotes(std::int64_t end) {
  std::lock_guard lock(mutex_);
  // Leaves only a front note later than rendered_, so each stretch has at least one sample and the
  // caller's loop moves on.
  while (!notes_.empty() && notes_.front().sample <= rendered_) {
    synth_.shortMessage(notes_.front().word);
    notes_.pop_front();
  }
  return notes_.empty() ? end : notes_.front().sample;
}

}  // namespace media
