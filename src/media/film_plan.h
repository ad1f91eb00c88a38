#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "sound/fluid_synth_out.h"

namespace media {

// What film to make and how to take frames that come faster than they can be encoded.
struct FilmPlan {
  QString path;                      // the final file name; its extension chooses the format
  int width = 1920, height = 1080;   // even
  int fps = 60;                      // constant frame rate, 1..240
  bool withAudio = true;             // false: the file has no audio stream at all
  // Offline rendering waits for the encoder and keeps every frame; a live recording drops
  // frames instead, so that the display never waits.
  enum class WhenBehind { Wait, DropFrame } whenBehind = WhenBehind::Wait;
  // A recording beside the running swarm: the encoder takes its fastest settings, paying in
  // bits rather than in the swarm's steps, and its threads run at a lower priority than the
  // window's, so that the swarm and the display go first.
  bool live = false;
  // Frames that may wait for the encoder. Each holds a whole picture (8 MB at 1920 x 1080,
  // 33 MB at 3840 x 2160), and about two more are in hand at any time.
  int queueFrames = 8;

  // The melody is synthesised this far (in film time) behind the frames, so that a note that
  // comes from another thread up to this late still sounds exactly at its time.
  std::chrono::milliseconds lateNoteAllowance{250};
  // Tried in order, as for the live sound; none that loads gives a silent audio stream.
  std::vector<std::string> soundFonts = swarm::FluidSynthOptions{}.soundFonts;
  // Runs on the encoding thread before each frame it takes (lets a test hold the encoder).
  std::function<void()> beforeEachFrame;
};

}  // namespace media
