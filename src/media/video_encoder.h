#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

#include "media/encoding.h"
#include "media/film_format.h"

struct SwsContext;

namespace media {

// The film's picture stream: RGB32 images converted to BT.709 limited-range yuv420p and
// encoded at a constant frame rate, frame n at n / fps seconds.
class VideoEncoder {
 public:
  VideoEncoder(const FilmFormat& format, QSize size, int fps, bool globalHeader, bool live);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  AVCodecContext& context() { return *context_; }

  // Encodes `image` (RGB32; scaled to the film's size when it has another) as frame `index`.
  void encode(const QImage& image, std::int64_t index, const PacketSink& sink);
  // Encodes the last picture again as frame `index`; black before the first.
  void repeat(std::int64_t index, const PacketSink& sink);
  // Hands out the packets the encoder still holds.
  void finish(const PacketSink& sink);

 private:
  static PacketSink lastingOneFrame(const PacketSink& sink);
  void convert(const QImage& image);
  void paintBlack();

  CodecContext context_;
  Frame picture_;
  Packet packet_;
  SwsContext* converter_ = nullptr;
  QSize convertedSize_;  // of the images converter_ was made for
};

}  // namespace media
