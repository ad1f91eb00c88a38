#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/midi_out.h"

namespace swarm {

struct FluidSynthOptions {
  // Tried in order; the first that loads is used.
  std::vector<std::string> soundFonts = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
  };
  // FluidSynth audio drivers, tried in order. Empty: no audio output, render with renderInto.
  std::vector<std::string> audioDrivers = {"pipewire", "pulseaudio", "alsa"};
  // Runs on the loading thread just before the SoundFont is read (lets a test hold the load).
  std::function<void()> beforeFontLoad;
};

// MIDI output device 0: an embedded General MIDI synthesiser playing through the desktop's
// audio server. Opening returns at once; the synthesiser and its SoundFont (several MB) are
// prepared on a background thread so that the window's first frame does not wait for them.
// Messages sent meanwhile do not reach the synthesiser, which holds its lock for the whole
// load and would stall the window: program changes are kept and applied once the font is in,
// note-ons are dropped, as there is nothing yet to sound them with. Any failure (no SoundFont, no audio
// server, a synthesiser error) leaves the device silent, with one line on standard error.
class FluidSynthOut final : public MidiOut {
 public:
  explicit FluidSynthOut(FluidSynthOptions options = {});
  ~FluidSynthOut() override;

  void open(int device) override;
  void shortMessage(std::uint32_t word) override;
  void close() override;

  // Waits until the preparation begun by open has finished. True when the synthesiser has
  // its SoundFont and plays what it is sent.
  bool waitUntilLoaded();
  bool hasAudioOutput();

  // Renders the synthesiser's stereo output at 44.1 kHz into the two buffers, independently
  // of any audio driver; silence while nothing is loaded.
  void renderInto(float* left, float* right, int frames);

 private:
  struct Engine;  // settings, synthesiser and audio driver, released in reverse order

  void prepare();  // on loader_
  std::unique_ptr<Engine> loadEngine();
  void startAudio();
  void play(std::uint32_t word);
  void reportOnce(const std::string& problem);

  FluidSynthOptions options_;
  std::thread loader_;
  std::mutex mutex_;  // guards everything below
  std::unique_ptr<Engine> engine_;
  bool opened_ = false;
  bool loaded_ = false;
  bool reported_ = false;
  std::array<int, 16> pendingProgram_;  // per channel, -1 for none
};

}  // namespace swarm
