#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace media {

struct CodecContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Takes each packet an encoder gives, its times in the encoder's time base.
using PacketSink = std::function<void(AVPacket&)>;

// A context for the encoder libavcodec knows as `name`; throws when this system's libraries
// were built without it.
CodecContext newEncoderContext(const char* name);

// Opens the encoder with its private options (name, value), which must all be known to it.
void openEncoder(AVCodecContext& context, const std::vector<std::pair<const char*, const char*>>& options);

// Sends `frame` (nullptr: the end) and hands every packet the encoder has ready to `sink`.
void encodeAndDrain(AVCodecContext& context, const AVFrame* frame, AVPacket& scratch,
                    const PacketSink& sink);

Frame newFrame();
Packet newPacket();

}  // namespace media
