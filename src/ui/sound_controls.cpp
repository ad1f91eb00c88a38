// The window's side of the sound: the Sound group's handlers and the beat's timers hand each
// event to the SoundPanel it owns.

#include <QTimer>

#include "ui/keep/kept_files.h"
#include "ui/main_window.h"
#include "ui/panel/settings_view.h"
#include "ui/sound_panel.h"

void TForm1::connectSoundHandlers() {
  if (!sound_) sound_ = std::make_unique<SoundPanel>(*this, midiOut());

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

// The recordings end after the voices' last words, so that they hold them too.
void TForm1::soundClose() {
  if (sound_) sound_->close();
  if (keptFiles_) keptFiles_->stopRecordings();
}

void TForm1::TimerSoundTimer() { sound_->beat(); }
void TForm1::TimerBeatsPerSecondTimer() { sound_->driftTempo(); }
void TForm1::RadioGroupSoundClick() { settingsView_->takeFrom(RadioGroupSound); }
void TForm1::RadioGroupKeyboardClick() { settingsView_->takeFrom(RadioGroupKeyboard); }
void TForm1::RadioGroupVoicesClick() { settingsView_->takeFrom(RadioGroupVoices); }
void TForm1::RadioGroupInstrument1Click() { settingsView_->takeFrom(RadioGroupInstrument1); }
void TForm1::RadioGroupInstrument2Click() { settingsView_->takeFrom(RadioGroupInstrument2); }
void TForm1::RadioGroupBeatsPerSecondClick() {
  settingsView_->takeFrom(RadioGroupBeatsPerSecond);
}
