/*
 * Drives a film from pictures and notes to a finished file. Each frame written moves the picture
 * count on, and the sound is rendered from that count, a little behind the picture so that late
 * notes still find their place. Packets of both streams reach the file through sinks that add the
 * stream and its time base.
 */
#include "media/film_encoding.h"

#include <QSize>

namespace media {

FilmEncoding::Sound::Sound(const FilmPlan& plan, const FilmFormat& format, FilmFile& file)
    : encoder(format, file.wantsGlobalHeaders()),
      melody(format.sampleRate, plan.soundFonts),
      stream(file.addStream(encoder.context())) {}

FilmEncoding::FilmEncoding(const FilmPlan& plan, const FilmFormat& format)
    : fps_(plan.fps),
      sampleRate_(format.sampleRate),
      allowanceSamples_(plan.lateNoteAllowance.count() * format.sampleRate / 1000),
      file_(plan.path, format),
      video_(format, QSize(plan.width, plan.height), plan.fps, file_.wantsGlobalHeaders(),
             plan.live),
      videoStream_(file_.addStream(video_.context())),
      sound_(plan.withAudio ? std::make_unique<Sound>(plan, format, file_) : nullptr) {
  // The header describes the streams, so it comes after both have been added.
  file_.writeHeader();
}

void FilmEncoding::addNote(std::int64_t microseconds, std::uint32_t word) {
  if (sound_) sound_->melody.add(microseconds, word);
}

void FilmEncoding::addFrame(const QImage& image, std::int64_t index) {
  // With 3 frames written and index 5, the last picture is repeated as frames 3 and 4 before the
  // new one is encoded.
  while (frames_ < index) {
    video_.repeat(frames_, videoSink());
    frameDone();
  }
  video_.encode(image, index, videoSink());
  frameDone();
}

void FilmEncoding::finish() {
  video_.finish(videoSink());
  if (sound_) {
    // No allowance is held back here, so the sound catches up with the picture.
    soundUpTo(samplesFor(frames_));
    sound_->encoder.finish(soundSink());
  }
  file_.keep();
}

// Counted from the film's start so that rounding does not build up: at 44100 Hz and 24 fps, one
// frame ends at sample 1837 and two at 3675.
std::int64_t FilmEncoding::samplesFor(std::int64_t frames) const { return frames * sampleRate_ / fps_; }

void FilmEncoding::frameDone() {
  ++frames_;
  if (sound_) soundUpTo(samplesFor(frames_) - allowanceSamples_);
}

void FilmEncoding::soundUpTo(std::int64_t sample) {
  sound_->melody.renderUpTo(sample, [this](const float* left, const float* right, int count) {
    sound_->encoder.add(left, right, count, soundSink());
  });
}

PacketSink FilmEncoding::videoSink() {
  return [this](AVPacket& packet) { file_.write(packet, videoStream_, video_.context().time_base); };
}

PacketSink FilmEncoding::soundSink() {
  return [this](AVPacket& packet) {
    file_.write(packet, sound_->stream, sound_->encoder.context().time_base);
  };
}

}  // namespace media
