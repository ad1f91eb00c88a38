#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "media/audio_encoder.h"
#include "media/film_file.h"
#include "media/film_format.h"
#include "media/film_plan.h"
#include "media/melody_synth.h"
#include "media/video_encoder.h"

namespace media {

// One film being made: frames and notes in, encoded streams out into the film's file. Used
// by one thread at a time, except addNote, which may come from anywhere. Throws FilmFailure.
class FilmEncoding {
 public:
  FilmEncoding(const FilmPlan& plan, const FilmFormat& format);

  void addNote(std::int64_t microseconds, std::uint32_t word);
  // Encodes `image` as frame `index` (above the last one), after the last picture again for
  // each frame skipped, and the sound up to the frame's end less the late-note allowance.
  void addFrame(const QImage& image, std::int64_t index);
  std::int64_t framesWritten() const { return frames_; }
  // Ends the streams, the sound exactly at the end of the last frame, and keeps the film.
  void finish();
  // Gives the film up after a failure: nothing of it stays on the disk.
  void discard() { file_.discard(); }

 private:
  struct Sound {
    Sound(const FilmPlan& plan, const FilmFormat& format, FilmFile& file);
    AudioEncoder encoder;
    MelodySynth melody;
    int stream;
  };

  // The first sample after frame `frames` - 1.
  std::int64_t samplesFor(std::int64_t frames) const;
  void frameDone();
  void soundUpTo(std::int64_t sample);
  PacketSink videoSink();
  PacketSink soundSink();

  const int fps_;
  const int sampleRate_;
  const std::int64_t allowanceSamples_;
  FilmFile file_;
  VideoEncoder video_;
  const int videoStream_;
  std::unique_ptr<Sound> sound_;  // none for a film without sound
  std::int64_t frames_ = 0;
};

}  // namespace media
