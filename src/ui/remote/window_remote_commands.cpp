/*
 * Carries remote commands to the window's own commands, its panel and its scenes, and passes the
 * voices' notes to the OSC control. Step, stop, reset and the like are called directly, while run
 * and drift are handed over to start later. Notes can flow only once listening has succeeded,
 * since the note listener uses the stored control without a null check.
 */
#include "ui/remote/window_remote_commands.h"

#include <utility>
#include <variant>

#include "sim/world.h"
#include "sound/midi_voices.h"
#include "ui/live/scene_bank.h"
#include "ui/panel/panel_layout.h"
#include "ui/remote/remote_control.h"

using swarm::world;

WindowRemoteCommands::WindowRemoteCommands(Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)) {}

std::optional<QString> WindowRemoteCommands::listenOverOsc(const QString& host, int port) {
  auto listening = RemoteControl::listen(*this, host, port, this);
  // A failure leaves here before the control is stored or the note listener set.
  if (const QString* reason = std::get_if<QString>(&listening)) return *reason;
  remote_ = std::get<RemoteControl*>(listening);
  window_.voices.setNoteListener([this](int voice, int note, int velocity) {
    remote_->noteSounded(voice, note, velocity);
  });
  return std::nullopt;
}

// Run and drift enter the run loop, which returns only when the swarm stops: they start from
// the event loop, after the rest of what arrived with them.
void WindowRemoteCommands::run() { window_.startFromEventLoop(window_.commands.run); }
void WindowRemoteCommands::step() { window_.commands.step(); }
void WindowRemoteCommands::stop() { window_.commands.stop(); }
void WindowRemoteCommands::reset() { window_.commands.reset(); }
void WindowRemoteCommands::clear() { window_.commands.clear(); }
void WindowRemoteCommands::showPanel(bool shown) { window_.commands.showPanel(shown); }

// "On A", as --drift chooses it.
void WindowRemoteCommands::drift(bool on) {
  // The group's pointer is copied now, so the delayed start does not go through this object.
  window_.startFromEventLoop(
      [timers = window_.panel.RadioGroupTimers, on] { timers->setItemIndex(on ? 1 : 0); });
}

void WindowRemoteCommands::cursor(double x, double y) {
  // Fractions of the world become whole positions: 0.5 across a width of 801 gives 400, the cast
  // dropping the rest.
  world.cursorX = static_cast<int>(x * world.worldWidth);
  world.cursorY = static_cast<int>(y * world.worldHeight);
}

bool WindowRemoteCommands::recallScene(int scene) { return window_.scenes.recall(scene); }
bool WindowRemoteCommands::storeScene(int scene) { return window_.scenes.store(scene); }
