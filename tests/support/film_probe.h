#pragma once

#include <string>
#include <vector>

namespace swarm::testing {

// One decoded picture.
struct ProbedFrame {
  std::string digest;  // of its Y, U and V planes
  int brightestLuma = 0;
  // Limited-range black is 16; an encoder leaves a little noise around it.
  bool nonBlack() const { return brightestLuma > 24; }
};

// What a film file holds, read back through libavformat and libavcodec.
struct FilmProbe {
  std::string problem;  // why the film could not be read; empty when it could

  std::vector<std::string> streamKinds;  // "video", "audio", in the file's order
  std::string videoCodec, audioCodec;    // libavcodec's names: "h264", "vp9", "aac", "opus"
  int width = 0, height = 0;
  std::string pixelFormat;  // "yuv420p"
  // As libavutil names them: "bt709" for the first three, "tv" for limited range.
  std::string colourPrimaries, transfer, matrix, range;
  double frameRate = 0;
  double durationSeconds = 0;  // the container's
  std::vector<ProbedFrame> frames;
  std::string framesDigest;  // every frame's planes, in order

  int sampleRate = 0, channels = 0;
  std::vector<float> samples;  // decoded, channels interleaved
  std::string audioDigest;     // of the decoded samples

  // MP4 only: the index (moov) comes ahead of the media data (mdat), so that playing can
  // start before the whole file is in.
  bool indexBeforeMediaData = false;

  // The loudest decoded sample, any channel, between the two times.
  float audioPeak(double fromSeconds, double toSeconds) const;
};

FilmProbe probeFilm(const std::string& path);

}  // namespace swarm::testing
