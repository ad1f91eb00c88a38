#include "media/audio_encoder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/film_failure.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
}

namespace media {
namespace {

// AAC carries stereo music transparently at this rate; Opus needs less for the same.
constexpr std::int64_t AacBitRate = 192'000;
constexpr std::int64_t OpusBitRate = 128'000;
// Samples per frame when the encoder takes frames of any length.
constexpr int AnyFrameLength = 1024;

// The sample layouts this module can write, best first: the synthesiser's own float, or
// 16-bit rounded to nearest with no dither, so that the same notes give the same bytes.
constexpr AVSampleFormat Preferred[] = {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16};

AVSampleFormat sampleFormatFor(const AVCodec& codec) {
  for (AVSampleFormat wanted : Preferred)
    for (const AVSampleFormat* offered = codec.sample_fmts; offered && *offered != AV_SAMPLE_FMT_NONE;
         ++offered)
      if (*offered == wanted) return wanted;
  throw FilmFailure(QStringLiteral("the %1 encoder takes no sample format this program writes")
                        .arg(QLatin1String(codec.name)));
}

std::int16_t toShort(float sample) {
  return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Writes planar float samples in the frame's own layout.
void store(const float* const planes[2], int count, AVFrame& frame) {
  switch (frame.format) {
    case AV_SAMPLE_FMT_FLTP:
      for (int c = 0; c < 2; ++c)
        std::copy_n(planes[c], count, reinterpret_cast<float*>(frame.data[c]));
      break;
    case AV_SAMPLE_FMT_FLT:
      for (int i = 0; i < count; ++i)
        for (int c = 0; c < 2; ++c) reinterpret_cast<float*>(frame.data[0])[2 * i + c] = planes[c][i];
      break;
    default:  // AV_SAMPLE_FMT_S16
      for (int i = 0; i < count; ++i)
        for (int c = 0; c < 2; ++c)
          reinterpret_cast<std::int16_t*>(frame.data[0])[2 * i + c] = toShort(planes[c][i]);
      break;
  }
}

}  // namespace

AudioEncoder::AudioEncoder(const FilmFormat& format, bool globalHeader)
    : context_(newEncoderContext(format.audioEncoder)), frame_(newFrame()), packet_(newPacket()) {
  AVCodecContext& context = *context_;
  context.sample_fmt = sampleFormatFor(*context.codec);
  context.sample_rate = format.sampleRate;
  context.time_base = AVRational{1, format.sampleRate};
  av_channel_layout_default(&context.ch_layout, format.channels);
  context.bit_rate = format.container == Container::WebM ? OpusBitRate : AacBitRate;
  if (globalHeader) context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  openEncoder(context, {});
  frame_->format = context.sample_fmt;
  frame_->sample_rate = context.sample_rate;
  frame_->nb_samples = samplesPerFrame();
  checked(av_channel_layout_copy(&frame_->ch_layout, &context.ch_layout), QStringLiteral("out of memory"));
  checked(av_frame_get_buffer(frame_.get(), 0), QStringLiteral("no memory for sound"));
  waiting_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, format.channels, samplesPerFrame());
  if (!waiting_) throw FilmFailure(QStringLiteral("no memory for sound"));
}

AudioEncoder::~AudioEncoder() { av_audio_fifo_free(waiting_); }

int AudioEncoder::samplesPerFrame() const {
  return context_->frame_size > 0 ? context_->frame_size : AnyFrameLength;
}

void AudioEncoder::add(const float* left, const float* right, int count, const PacketSink& sink) {
  void* planes[] = {const_cast<float*>(left), const_cast<float*>(right)};
  if (av_audio_fifo_write(waiting_, planes, count) < count)
    throw FilmFailure(QStringLiteral("no memory for sound"));
  while (av_audio_fifo_size(waiting_) >= samplesPerFrame()) encodeFrame(samplesPerFrame(), sink);
}

void AudioEncoder::finish(const PacketSink& sink) {
  if (const int left = av_audio_fifo_size(waiting_); left > 0) encodeFrame(left, sink);
  encodeAndDrain(*context_, nullptr, *packet_, sink);
}

// A shorter last frame is padded with silence for encoders that take only whole frames.
void AudioEncoder::encodeFrame(int samples, const PacketSink& sink) {
  const int length = samplesPerFrame();
  std::vector<float> left(length), right(length);
  void* planes[] = {left.data(), right.data()};
  av_audio_fifo_read(waiting_, planes, samples);
  const bool shortFrameTaken = context_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
  frame_->nb_samples = length;  // what a fresh buffer is made for, should the encoder hold this one
  checked(av_frame_make_writable(frame_.get()), QStringLiteral("no memory for sound"));
  frame_->nb_samples = shortFrameTaken || context_->frame_size == 0 ? samples : length;
  const float* const read[] = {left.data(), right.data()};
  store(read, frame_->nb_samples, *frame_);
  frame_->pts = samplesSent_;
  samplesSent_ += frame_->nb_samples;
  encodeAndDrain(*context_, frame_.get(), *packet_, sink);
}

}  // namespace media
