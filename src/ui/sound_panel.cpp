/*
 * Carries the panel's sound controls into the shared world and the beat timer. A changed setting
 * reaches its handler through settingChanged, and the handler reads the radio group's present item
 * and stores what follows from it. Each beat hands that same world to the voices, so they can read
 * the latest choices.
 */
#include "ui/sound_panel.h"

#include <QPlainTextEdit>
#include <QTimer>

#include "sim/world.h"
#include "sound/midi_voices.h"
#include "sound/sound_choices.h"
#include "sound/tempo_drift.h"
#include "ui/panel/panel_layout.h"
#include "ui/panel/probe_memo.h"
#include "ui/timer_switch.h"

using swarm::world;

// The callback refers to the panel, so the panel must outlive the voices. MemoProbe is looked up
// for each line, and a line is dropped while it is null.
SoundPanel::SoundPanel(ControlPanel& panel, swarm::MidiOut& midi)
    : panel_(panel),
      voices_(std::make_unique<swarm::MidiVoices>(midi, [&panel](const QString& line) {
        if (panel.MemoProbe) appendProbeLine(*panel.MemoProbe, line);
      })) {}

// Defined here, where MidiVoices is complete, as unique_ptr needs for deleting it.
SoundPanel::~SoundPanel() = default;

void SoundPanel::startUp() { voices_->startUp(world); }

void SoundPanel::close() { voices_->close(); }

void SoundPanel::beat() { voices_->beat(world); }

void SoundPanel::driftTempo() {
  swarm::driftTempo(
      panel_.RadioGroupSound->itemIndex(),
      [this](int item) { panel_.RadioGroupSound->setItemIndex(item); },
      [this](int item) { panel_.RadioGroupBeatsPerSecond->setItemIndex(item); });
}

// Item 0 is silence; any other index, even -1 for no selection, turns the sound on.
void SoundPanel::soundChosen() {
  if (panel_.RadioGroupSound->itemIndex() == 0) {
    world.soundOn = false;
    setTimerEnabled(panel_.TimerSound, false);
    voices_->release();  // no beat will come to end them
  } else {
    setTimerEnabled(panel_.TimerSound, true);
    world.soundOn = true;
  }
}

// A key outside the table is ignored.
void SoundPanel::settingChanged(std::string_view key) {
  struct Chosen {
    std::string_view key;
    void (SoundPanel::*handle)();
  };
  static constexpr Chosen groups[] = {
      {"sound", &SoundPanel::soundChosen},
      {"notes", &SoundPanel::keyboardChosen},
      {"voices", &SoundPanel::voicesChosen},
      {"instrument_1", &SoundPanel::instrument1Chosen},
      {"instrument_2", &SoundPanel::instrument2Chosen},
      {"beats_per_second", &SoundPanel::beatsPerSecondChosen},
  };
  for (const Chosen& group : groups)
    if (group.key == key) (this->*group.handle)();
}

void SoundPanel::keyboardChosen() { world.keyboard = panel_.RadioGroupKeyboard->itemIndex(); }

void SoundPanel::voicesChosen() { world.oneVoice = panel_.RadioGroupVoices->itemIndex() == 0; }

// An index with no program leaves the earlier instrument in place.
void SoundPanel::instrument1Chosen() {
  if (auto program = swarm::instrumentProgram(panel_.RadioGroupInstrument1->itemIndex()))
    world.instrument1 = *program;
}

void SoundPanel::instrument2Chosen() {
  if (auto program = swarm::instrumentProgram(panel_.RadioGroupInstrument2->itemIndex()))
    world.instrument2 = *program;
}

void SoundPanel::beatsPerSecondChosen() {
  const int item = panel_.RadioGroupBeatsPerSecond->itemIndex();
  // With nothing selected the index is -1 and the old interval stays.
  if (item >= 0) panel_.TimerSound->setInterval(swarm::beatIntervalMs(item));
}
