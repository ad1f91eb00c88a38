#pragma once

#include <cstdint>

#include "media/encoding.h"
#include "media/film_format.h"

struct AVAudioFifo;

namespace media {

// The film's sound stream: stereo float samples gathered into the encoder's frames.
class AudioEncoder {
 public:
  AudioEncoder(const FilmFormat& format, bool globalHeader);
  ~AudioEncoder();
  AudioEncoder(const AudioEncoder&) = delete;
  AudioEncoder& operator=(const AudioEncoder&) = delete;

  AVCodecContext& context() { return *context_; }

  // Takes the next `count` samples of each channel and encodes every whole frame they make.
  void add(const float* left, const float* right, int count, const PacketSink& sink);
  // Encodes what is left, as a shorter last frame, and hands out the packets the encoder holds.
  void finish(const PacketSink& sink);

 private:
  void encodeFrame(int samples, const PacketSink& sink);
  int samplesPerFrame() const;

  CodecContext context_;
  Frame frame_;
  Packet packet_;
  AVAudioFifo* waiting_ = nullptr;  // planar float, fewer than a frame between calls
  std::int64_t samplesSent_ = 0;
};

}  // namespace media
