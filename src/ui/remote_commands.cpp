// The window played from other programs: what their commands do, and where they listen.

#include <variant>

#include "sim/world.h"
#include "sound/midi_voices.h"
#include "ui/live/scene_bank.h"
#include "ui/main_window.h"
#include "ui/sound_panel.h"
#include "ui/remote/remote_control.h"

using swarm::world;

std::optional<QString> TForm1::listenOverOsc(const QString& host, int port) {
  auto listening = RemoteControl::listen(*this, *this, host, port, this);
  if (const QString* reason = std::get_if<QString>(&listening)) return *reason;
  remote_ = std::get<RemoteControl*>(listening);
  sound_->voices().setNoteListener([this](int voice, int note, int velocity) {
    remote_->noteSounded(voice, note, velocity);
  });
  return std::nullopt;
}

// Run and drift enter the run loop, which returns only when the swarm stops: they start from
// the event loop, after the rest of what arrived with them.
void TForm1::run() { startFromEventLoop([this] { Exit1Click(); }); }
void TForm1::step() { Run1Click(); }
void TForm1::stop() { Step1Click(); }
void TForm1::reset() { Reset1Click(); }
void TForm1::clear() { ClearScreen1Click(); }

void TForm1::showPanel(bool shown) {
  if (shown)
    Visible1Click();
  else
    Hidden1Click();
}

// "On A", as --drift chooses it.
void TForm1::drift(bool on) {
  startFromEventLoop([this, on] { RadioGroupTimers->setItemIndex(on ? 1 : 0); });
}

void TForm1::cursor(double x, double y) {
  world.cursorX = static_cast<int>(x * world.worldWidth);
  world.cursorY = static_cast<int>(y * world.worldHeight);
}

bool TForm1::recallScene(int scene) { return scenes().recall(scene); }
bool TForm1::storeScene(int scene) { return scenes().store(scene); }
