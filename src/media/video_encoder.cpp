#include "media/video_encoder.h"

#include <cstring>
#include <utility>
#include <vector>

#include "media/film_failure.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace media {
namespace {

using Options = std::vector<std::pair<const char*, const char*>>;

// Chosen with bench_film_encode so that an offline render keeps up with the film's own pace
// at 1920 x 1080, 60 fps on two cores, and with half of it at 3840 x 2160, 30 fps: a second
// of film must take under two processor seconds at the first, four at the second, the
// drawing included.
// H.264: x264's superfast preset, but with its macroblock tree and a short look-ahead back:
// the swarm's pictures are mostly still (black, or trails that stay), and the tree spends the
// bits on what moves. That gives veryfast's bitrate for about 70% of its processor time.
// Measured: 1080p60 about 1.2 processor seconds a second of film, at 1.8 Mbit/s with agents
// on black and 14 Mbit/s over a screen full of trails; 2160p30 about 2.6, at 1.6 and
// 29 Mbit/s. At CRF 20 thin coloured trails on black show no blocking; ultrafast would be
// faster still, but has no deblocking and takes twice the bits over trails.
const Options H264Options = {{"preset", "superfast"}, {"crf", "20"},
                             {"x264-params", "mbtree=1:rc-lookahead=10"}};
// VP9: libvpx's real-time mode at its fastest setting, with row threading, is the only one
// near the film's pace: 1080p60 about 1.5 processor seconds a second of film (4.4 and
// 22 Mbit/s), 2160p30 about 2.8 (2.3 and 36 Mbit/s); constant quality.
const Options Vp9Options = {{"deadline", "realtime"}, {"cpu-used", "8"}, {"row-mt", "1"},
                            {"tile-columns", "1"}, {"crf", "32"}};

// Chroma taken at full width, then averaged over each 2 x 2 block: a one-pixel coloured line
// keeps its colour, which point sampling would drop on every other column, at less cost
// than swscale's default path.
constexpr int ConversionFlags = SWS_AREA | SWS_FULL_CHR_H_INP;

// Live: x264's fastest preset, with the deblocking filter it leaves out put back, so that
// trails show no blocking; about twice the bits of the settings above.
const Options LiveH264Options = {{"preset", "ultrafast"}, {"crf", "20"},
                                 {"x264-params", "deblock=1"}};

const Options& optionsFor(const FilmFormat& format, bool live) {
  if (format.container == Container::WebM) return Vp9Options;
  return live ? LiveH264Options : H264Options;
}

constexpr int EncoderThreads = 2;
constexpr int SecondsBetweenKeyFrames = 2;

void describePictures(AVCodecContext& context, QSize size, int fps) {
  context.width = size.width();
  context.height = size.height();
  context.pix_fmt = AV_PIX_FMT_YUV420P;
  context.time_base = AVRational{1, fps};
  context.framerate = AVRational{fps, 1};
  context.gop_size = fps * SecondsBetweenKeyFrames;
  context.color_primaries = AVCOL_PRI_BT709;
  context.color_trc = AVCOL_TRC_BT709;
  context.colorspace = AVCOL_SPC_BT709;
  context.color_range = AVCOL_RANGE_MPEG;
  context.thread_count = EncoderThreads;
  context.thread_type = FF_THREAD_FRAME;
}

}  // namespace

VideoEncoder::VideoEncoder(const FilmFormat& format, QSize size, int fps, bool globalHeader,
                           bool live)
    : context_(newEncoderContext(format.videoEncoder)), picture_(newFrame()), packet_(newPacket()) {
  describePictures(*context_, size, fps);
  if (globalHeader) context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  openEncoder(*context_, optionsFor(format, live));
  picture_->format = context_->pix_fmt;
  picture_->width = context_->width;
  picture_->height = context_->height;
  picture_->color_primaries = context_->color_primaries;
  picture_->color_trc = context_->color_trc;
  picture_->colorspace = context_->colorspace;
  picture_->color_range = context_->color_range;
  checked(av_frame_get_buffer(picture_.get(), 0), QStringLiteral("no memory for a picture"));
  paintBlack();
}

VideoEncoder::~VideoEncoder() { sws_freeContext(converter_); }

void VideoEncoder::encode(const QImage& image, std::int64_t index, const PacketSink& sink) {
  // The encoder may still hold the last picture for its look-ahead.
  checked(av_frame_make_writable(picture_.get()), QStringLiteral("no memory for a picture"));
  convert(image);
  repeat(index, sink);
}

void VideoEncoder::repeat(std::int64_t index, const PacketSink& sink) {
  picture_->pts = index;
  encodeAndDrain(*context_, picture_.get(), *packet_, lastingOneFrame(sink));
}

void VideoEncoder::finish(const PacketSink& sink) {
  encodeAndDrain(*context_, nullptr, *packet_, lastingOneFrame(sink));
}

// Some encoders leave a picture's duration out; without it an MP4 ends its track at the last
// picture's start and players drop that picture.
PacketSink VideoEncoder::lastingOneFrame(const PacketSink& sink) {
  return [&sink](AVPacket& packet) {
    if (packet.duration == 0) packet.duration = 1;
    sink(packet);
  };
}

void VideoEncoder::convert(const QImage& image) {
  const QSize size = image.size();
  converter_ = sws_getCachedContext(converter_, size.width(), size.height(), AV_PIX_FMT_RGB32,
                                    picture_->width, picture_->height, AV_PIX_FMT_YUV420P,
                                    ConversionFlags, nullptr, nullptr, nullptr);
  if (!converter_) throw FilmFailure(QStringLiteral("the pictures cannot be converted"));
  if (size != convertedSize_) {
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(converter_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    convertedSize_ = size;
  }
  const std::uint8_t* source[] = {image.constBits()};
  const int sourceStride[] = {static_cast<int>(image.bytesPerLine())};
  sws_scale(converter_, source, sourceStride, 0, size.height(), picture_->data, picture_->linesize);
}

void VideoEncoder::paintBlack() {
  for (int plane = 0; plane < 3; ++plane) {
    const int rows = plane == 0 ? picture_->height : (picture_->height + 1) / 2;
    const int value = plane == 0 ? 16 : 128;
    std::memset(picture_->data[plane], value, static_cast<std::size_t>(picture_->linesize[plane]) * rows);
  }
}

}  // namespace media
