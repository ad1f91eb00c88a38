#pragma once

#include <memory>
#include <string_view>

struct ControlPanel;

namespace swarm {
class MidiOut;
class MidiVoices;
}  // namespace swarm

// The sound of the panel: the voices on output device 0, the beat clock (TimerSound), the
// tempo drift (TimerBeatsPerSecond) and the Sound, Notes, Voices, Instrument and Beats per
// Second groups. Each sounded note is logged in the probe memo.
class SoundPanel {
 public:
  // A beat can come while the population is still being drawn, before the output is open;
  // like any send to an unopened device, its messages then go nowhere.
  SoundPanel(ControlPanel& panel, swarm::MidiOut& midi);
  ~SoundPanel();

  void startUp();  // opens the output and sends the first program change
  void close();

  void beat();
  void driftTempo();

  // What each group's change does.
  void soundChosen();
  void keyboardChosen();
  void voicesChosen();
  void instrument1Chosen();
  void instrument2Chosen();
  void beatsPerSecondChosen();

  // A setting changed: the sound's own groups are carried into the sound.
  void settingChanged(std::string_view key);

  // The voices themselves, for those who follow their notes (remote control).
  swarm::MidiVoices& voices() { return *voices_; }

 private:
  ControlPanel& panel_;
  std::unique_ptr<swarm::MidiVoices> voices_;
};
