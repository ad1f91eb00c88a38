#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
  // FluidSynth's own default, 64-frame periods, wakes the synthesiser and the audio server
  // about 700 times a second: a quarter of a core each for one sounding note. Two periods of
  // 1024 frames (46 ms of buffer) take a fifth of that and still start a note well within a beat.
  int audioPeriodFrames = 1024;
  int audioPeriods = 2;
  // Frames a second of the output, for the audio driver and for renderInto alike.
  int sampleRate = 44100;
  // Once the output has stayed inaudible this long (the notes and their reverb have died away),
  // the synthesiser stops rendering and the audio output is let go until the next note.
  // Zero keeps it rendering for good.
  std::chrono::milliseconds silenceBeforeRest{2000};
  // How long close waits for the device's thread before leaving it behind.
  std::chrono::milliseconds closeWait{250};
  // Runs on the loading thread just before the SoundFont is read (lets a test hold the load).
  std::function<void()> beforeFontLoad;
  // Runs on the device's thread as the last thing it does, also when close has left it behind.
  std::function<void()> afterRelease;
};

// MIDI output device 0: an embedded General MIDI synthesiser playing through the desktop's
// audio server. Opening returns at once: the SoundFont (several MB) is loaded and the audio
// server is spoken to on a thread of the device's own, so that neither a slow load nor an
// audio server that does not answer can hold up the window. Messages that come before the
// SoundFont is in are kept (the latest program and notes, see PendingNotes) and sound as soon
// as it is. Any failure (no SoundFont, no audio server, a synthesiser error) leaves the device
// silent, with one line on standard error.
class FluidSynthOut final : public MidiOut {
 public:
  explicit FluidSynthOut(FluidSynthOptions options = {});
  ~FluidSynthOut() override;

  void open(int device) override;
  void shortMessage(std::uint32_t word) override;
  // Returns within about closeWait whatever the audio server does: a thread still stuck in the
  // audio server is left to finish on its own, holding only what it shares with the device.
  void close() override;

  // Waits until the preparation begun by open has finished (SoundFont loaded, audio output
  // tried). True when the synthesiser has its SoundFont and plays what it is sent.
  bool waitUntilLoaded();
  // True when an audio output was opened; it may be resting at the moment.
  bool hasAudioOutput();
  // True while the output rests after silence: nothing is rendered until the next note.
  bool isResting();

  // Renders the synthesiser's stereo output at the options' sample rate into the two buffers,
  // independently of any audio driver; silence while nothing is loaded or the output rests.
  void renderInto(float* left, float* right, int frames);

 private:
  struct State;  // shared with the device's thread, which may outlive the device

  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace swarm
