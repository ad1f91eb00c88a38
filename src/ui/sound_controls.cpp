// The sound group of the panel, the beat clock and the tempo drift.

#include <QPlainTextEdit>
#include <QTimer>

#include "sim/world.h"
#include "sound/midi_voices.h"
#include "sound/sound_choices.h"
#include "sound/tempo_drift.h"
#include "ui/main_window.h"
#include "ui/keep/melody_recording.h"
#include "ui/keep/video_recording.h"
#include "ui/panel/probe_memo.h"
#include "ui/timer_switch.h"

using swarm::world;

namespace {

// The memo is looked up at each line, so the voices may exist before the panel is complete.
std::unique_ptr<swarm::MidiVoices> newVoices(TForm1& form) {
  return std::make_unique<swarm::MidiVoices>(form.midiOut(), [&form](const QString& line) {
    if (form.MemoProbe) appendProbeLine(*form.MemoProbe, line);
  });
}

}  // namespace

void TForm1::connectSoundHandlers() {
  // A beat can come while the population is still being drawn, before the output is open;
  // like any send to an unopened device, its messages then go nowhere.
  if (!voices_) voices_ = newVoices(*this);

  RadioGroupSound->onClick = [this] { RadioGroupSoundClick(); };
  RadioGroupKeyboard->onClick = [this] { RadioGroupKeyboardClick(); };
  RadioGroupVoices->onClick = [this] { RadioGroupVoicesClick(); };
  RadioGroupInstrument1->onClick = [this] { RadioGroupInstrument1Click(); };
  RadioGroupInstrument2->onClick = [this] { RadioGroupInstrument2Click(); };
  RadioGroupBeatsPerSecond->onClick = [this] { RadioGroupBeatsPerSecondClick(); };

  // Their intervals and start states come with the panel's timer table.
  connect(TimerSound, &QTimer::timeout, this, &TForm1::TimerSoundTimer);
  connect(TimerBeatsPerSecond, &QTimer::timeout, this, &TForm1::TimerBeatsPerSecondTimer);
}

void TForm1::soundStartUp() {
  if (!voices_) voices_ = newVoices(*this);
  voices_->startUp(world);
}

// The recordings end after the voices' last words, so that they hold them too.
void TForm1::soundClose() {
  if (voices_) voices_->close();
  if (melody_) melody_->stop();
  if (video_) video_->stop();
}

void TForm1::TimerSoundTimer() { voices_->beat(world); }

void TForm1::TimerBeatsPerSecondTimer() {
  swarm::driftTempo(
      RadioGroupSound->itemIndex(), [this](int item) { RadioGroupSound->setItemIndex(item); },
      [this](int item) { RadioGroupBeatsPerSecond->setItemIndex(item); });
}

void TForm1::RadioGroupSoundClick() {
  if (RadioGroupSound->itemIndex() == 0) {
    world.soundOn = false;
    setTimerEnabled(TimerSound, false);
    voices_->release();  // no beat will come to end them
  } else {
    setTimerEnabled(TimerSound, true);
    world.soundOn = true;
  }
}

void TForm1::RadioGroupKeyboardClick() { world.keyboard = RadioGroupKeyboard->itemIndex(); }

void TForm1::RadioGroupVoicesClick() { world.oneVoice = RadioGroupVoices->itemIndex() == 0; }

void TForm1::RadioGroupInstrument1Click() {
  if (auto program = swarm::instrumentProgram(RadioGroupInstrument1->itemIndex()))
    world.instrument1 = *program;
}

void TForm1::RadioGroupInstrument2Click() {
  if (auto program = swarm::instrumentProgram(RadioGroupInstrument2->itemIndex()))
    world.instrument2 = *program;
}

void TForm1::RadioGroupBeatsPerSecondClick() {
  const int item = RadioGroupBeatsPerSecond->itemIndex();
  if (item >= 0) TimerSound->setInterval(swarm::beatIntervalMs(item));
}
