/*
 * Wraps libavcodec's encoder calls so that failures become exceptions and what is allocated has an
 * owner. A context is made first, its fields are filled in by the caller, and then it is opened;
 * after that each frame sent is followed by draining the packets that are ready.
 */
#include "media/encoding.h"

#include <QString>

#include "media/film_failure.h"

extern "C" {
#include <libavutil/dict.h>
}

namespace media {

CodecContext newEncoderContext(const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec)
    throw FilmFailure(
        QStringLiteral("this system's FFmpeg libraries have no %1 encoder").arg(QLatin1String(name)));
  CodecContext context(avcodec_alloc_context3(codec));
  if (!context) throw FilmFailure(QStringLiteral("out of memory"));
  return context;
}

void openEncoder(AVCodecContext& context,
                 const std::vector<std::pair<const char*, const char*>>& options) {
  const QString encoder = QLatin1String(context.codec->name);  // a failed open forgets it
  AVDictionary* dictionary = nullptr;
  for (const auto& [name, value] : options) av_dict_set(&dictionary, name, value, 0);
  const int opened = avcodec_open2(&context, context.codec, &dictionary);
  // avcodec_open2 leaves the options it did not recognise in the dictionary, so an empty one means
  // that all were taken. The dictionary is freed before either check can throw.
  const bool allTaken = av_dict_count(dictionary) == 0;
  av_dict_free(&dictionary);
  checked(opened, QStringLiteral("the %1 encoder could not be opened").arg(encoder));
  if (!allTaken)
    throw FilmFailure(QStringLiteral("the %1 encoder does not take the film's settings").arg(encoder));
}

void encodeAndDrain(AVCodecContext& context, const AVFrame* frame, AVPacket& scratch,
                    const PacketSink& sink) {
  const QString doing = QStringLiteral("the %1 encoder failed").arg(QLatin1String(context.codec->name));
  checked(avcodec_send_frame(&context, frame), doing);
  for (;;) {
    const int received = avcodec_receive_packet(&context, &scratch);
    // EAGAIN means the encoder wants another frame before it gives more; EOF comes once it has
    // been flushed with a null frame and emptied. Neither is a failure.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    checked(received, doing);
    sink(scratch);
    // The same packet is filled again on the next round, so a sink that needs the data longer must
    // take its own reference.
    av_packet_unref(&scratch);
  }
}

Frame newFrame() {
  Frame frame(av_frame_alloc());
  if (!frame) throw FilmFailure(QStringLiteral("out of memory"));
  return frame;
}

Packet newPacket() {
  Packet packet(av_packet_alloc());
  if (!packet) throw FilmFailure(QStringLiteral("out of memory"));
  return packet;
}

}  // namespace media
