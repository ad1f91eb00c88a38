/*
 * Opens a film with the FFmpeg libraries, notes what its container and streams declare, and
 * decodes picture and sound into digests and interleaved float samples. probeFilm first lists the
 * streams and opens their decoders, then hands each picture or sound packet to its decoder, and
 * finally signals the end to both to draw out frames still held back. A file that cannot be opened
 * or a stream without a usable decoder is reported as text in problem. audioPeak works afterwards
 * on the samples gathered.
 */
#include "support/film_probe.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace swarm::testing {
namespace {

// Freeing accepts a null context, so a decoder that was never opened needs no special case. A
// Decoder must not be copied, as both copies would free the same context.
struct Decoder {
  AVCodecContext* context = nullptr;
  ~Decoder() { avcodec_free_context(&context); }
};

std::string orEmpty(const char* name) { return name ? name : ""; }

std::string hex(QCryptographicHash& hash) { return hash.result().toHex().toStdString(); }

bool openDecoder(Decoder& decoder, const AVStream& stream) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) return false;
  decoder.context = avcodec_alloc_context3(codec);
  decoder.context->thread_count = 1;
  return avcodec_parameters_to_context(decoder.context, stream.codecpar) >= 0 &&
         avcodec_open2(decoder.context, codec, nullptr) >= 0;
}

// The frame must be 8-bit 4:2:0: three planes, one byte per sample, the second and third at half
// size in both directions.
void addPicture(const AVFrame& frame, FilmProbe& probe, QCryptographicHash& all) {
  QCryptographicHash one(QCryptographicHash::Sha1);
  ProbedFrame probed;
  for (int plane = 0; plane < 3; ++plane) {
    // Halves are rounded up, so a luma width of 5 has a chroma width of 3.
    const int width = plane ? (frame.width + 1) / 2 : frame.width;
    const int height = plane ? (frame.height + 1) / 2 : frame.height;
    for (int y = 0; y < height; ++y) {
      // Rows lie linesize bytes apart, which can be more than the width. Hashing only the visible
      // bytes keeps padding out of the digest.
      const auto* row = frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane];
      one.addData(QByteArrayView(row, width));
      if (plane == 0) probed.brightestLuma = std::max<int>(probed.brightestLuma, *std::max_element(row, row + width));
    }
  }
  probed.digest = one.result().toHex().toStdString();
  // The digest of the whole film is taken over the pictures' hex digests, so it also depends on
  // their order.
  all.addData(QByteArrayView(probed.digest));
  probe.frames.push_back(probed);
}

// Planar formats have one plane per channel; packed ones interleave, so with two channels sample 3
// of channel 1 is at 3 * 2 + 1 = 7. Dividing by 32768 brings 16-bit samples into -1 to just below
// 1.
float sampleAt(const AVFrame& frame, int channel, int index) {
  switch (frame.format) {
    case AV_SAMPLE_FMT_FLTP: return reinterpret_cast<const float*>(frame.data[channel])[index];
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(frame.data[0])[index * frame.ch_layout.nb_channels + channel];
    case AV_SAMPLE_FMT_S16P: return reinterpret_cast<const std::int16_t*>(frame.data[channel])[index] / 32768.0f;
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const std::int16_t*>(frame.data[0])[index * frame.ch_layout.nb_channels + channel] / 32768.0f;
    default: return NAN;
  }
}

void addSound(const AVFrame& frame, FilmProbe& probe) {
  // Samples are stored channel by channel within each instant, the layout that audioPeak's
  // indexing relies on.
  for (int i = 0; i < frame.nb_samples; ++i)
    for (int c = 0; c < frame.ch_layout.nb_channels; ++c) probe.samples.push_back(sampleAt(frame, c, i));
}

// Sends `packet` (nullptr: the end) and takes every frame the decoder has ready.
template <typename Take>
void decode(Decoder& decoder, const AVPacket* packet, AVFrame& frame, Take take) {
  // A missing or unopened context ends here, so probeFilm can call this without checking which
  // streams it found.
  if (!decoder.context || avcodec_send_packet(decoder.context, packet) < 0) return;
  while (avcodec_receive_frame(decoder.context, &frame) >= 0) {
    take(frame);
    av_frame_unref(&frame);
  }
}

// The top-level boxes of an MP4, in order: is moov ahead of mdat?
bool moovBeforeMdat(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  while (!file.atEnd()) {
    // Sixteen bytes cover the 32-bit size, the type and the 64-bit size that follows when the
    // first size is 1.
    const QByteArray header = file.read(16);
    if (header.size() < 8) return false;
    const QByteArray type = header.mid(4, 4);
    if (type == "moov") return true;
    if (type == "mdat") return false;
    quint64 size = qFromBigEndian<quint32>(header.constData());
    if (size == 1 && header.size() == 16) size = qFromBigEndian<quint64>(header.constData() + 8);
    // A size below 8 gives no next box to step to; 0 means that the box runs to the end of the
    // file.
    if (size < 8) return false;
    // Sizes count from the start of the box, so the bytes already read are taken back: after 16
    // bytes of a 32-byte box at 0, this seeks to 16 - 16 + 32 = 32.
    file.seek(file.pos() - header.size() + static_cast<qint64>(size));
  }
  return false;
}

}  // namespace

float FilmProbe::audioPeak(double fromSeconds, double toSeconds) const {
  if (channels == 0) return 0;
  const auto at = [&](double seconds) {
    // The time is cut to a whole instant before multiplying by the channels, so a range starts on
    // the first channel: 0.5 s at 48000 Hz in stereo is 24000 * 2 = 48000. Times outside the film
    // are clamped to its ends.
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate) * channels, 0, samples.size());
  };
  float peak = 0;
  for (std::size_t i = at(fromSeconds); i < at(toSeconds); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

FilmProbe probeFilm(const std::string& path) {
  FilmProbe probe;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    probe.problem = "cannot open " + path;
    return probe;
  }
  // From here on each return closes the file. avformat_close_input takes the address of the
  // pointer, so that address is what is held.
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&format, avformat_close_input);
  avformat_find_stream_info(format, nullptr);
  // The duration counts in units of AV_TIME_BASE per second; an unknown one is negative and
  // becomes 0.
  probe.durationSeconds = format->duration > 0 ? format->duration / double(AV_TIME_BASE) : 0;
  probe.indexBeforeMediaData = moovBeforeMdat(path);

  Decoder video, audio;
  // No packet has index -1, so an absent kind of stream gets no packets.
  int videoIndex = -1, audioIndex = -1;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream& stream = *format->streams[i];
    const AVCodecParameters& parameters = *stream.codecpar;
    if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
      probe.streamKinds.push_back("video");
      probe.videoCodec = avcodec_get_name(parameters.codec_id);
      probe.width = parameters.width;
      probe.height = parameters.height;
      probe.pixelFormat = orEmpty(av_get_pix_fmt_name(static_cast<AVPixelFormat>(parameters.format)));
      probe.colourPrimaries = orEmpty(av_color_primaries_name(parameters.color_primaries));
      probe.transfer = orEmpty(av_color_transfer_name(parameters.color_trc));
      probe.matrix = orEmpty(av_color_space_name(parameters.color_space));
      probe.range = orEmpty(av_color_range_name(parameters.color_range));
      probe.frameRate = av_q2d(stream.avg_frame_rate);
      videoIndex = static_cast<int>(i);
      if (!openDecoder(video, stream)) probe.problem = "no decoder for " + probe.videoCodec;
    } else if (parameters.codec_type == AVMEDIA_TYPE_AUDIO) {
      probe.streamKinds.push_back("audio");
      probe.audioCodec = avcodec_get_name(parameters.codec_id);
      probe.sampleRate = parameters.sample_rate;
      probe.channels = parameters.ch_layout.nb_channels;
      audioIndex = static_cast<int>(i);
      if (!openDecoder(audio, stream)) probe.problem = "no decoder for " + probe.audioCodec;
    } else {
      probe.streamKinds.push_back(orEmpty(av_get_media_type_string(parameters.codec_type)));
    }
  }

  QCryptographicHash allFrames(QCryptographicHash::Sha1);
  const auto takePicture = [&](const AVFrame& frame) { addPicture(frame, probe, allFrames); };
  const auto takeSound = [&](const AVFrame& frame) { addSound(frame, probe); };
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == videoIndex) decode(video, packet, *frame, takePicture);
    if (packet->stream_index == audioIndex) decode(audio, packet, *frame, takeSound);
    av_packet_unref(packet);
  }
  // A null packet marks the end of input; without it, frames the decoders still hold would be
  // missing from the digests below.
  decode(video, nullptr, *frame, takePicture);
  decode(audio, nullptr, *frame, takeSound);
  av_frame_free(&frame);
  av_packet_free(&packet);

  probe.framesDigest = hex(allFrames);
  QCryptographicHash sound(QCryptographicHash::Sha1);
  sound.addData(QByteArrayView(reinterpret_cast<const char*>(probe.samples.data()),
                               static_cast<qsizetype>(probe.samples.size() * sizeof(float))));
  probe.audioDigest = hex(sound);
  return probe;
}

}  // namespace swarm::testing
