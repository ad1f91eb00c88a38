#pragma once

#include <QString>
#include <optional>

namespace media {

enum class Container { Mp4, Matroska, WebM };

// What a film file holds, chosen by its name: the container and the encoders of its streams,
// by the names libavformat and libavcodec know them under.
struct FilmFormat {
  Container container;
  const char* muxer;
  const char* videoEncoder;
  const char* audioEncoder;
  int sampleRate = 48000;
  int channels = 2;
};

// By the file's extension, case-insensitive: .mp4 and .mkv hold H.264 (yuv420p, BT.709
// tags, limited range) and AAC; .webm holds VP9 and Opus; both at 48 kHz stereo. Nothing for
// any other name.
std::optional<FilmFormat> filmFormatFor(const QString& path);

// The extensions filmFormatFor knows, for messages: ".mp4, .mkv or .webm".
QString knownFilmExtensions();

}  // namespace media
