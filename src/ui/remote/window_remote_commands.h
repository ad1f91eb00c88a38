#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "remote/remote_commands.h"
#include "ui/window_commands.h"

class RemoteControl;
class SceneBank;
struct ControlPanel;

namespace swarm {
class MidiVoices;
}

// What remote controllers ask of the window, done as its menu items do, and where they are
// listened for. It belongs to the window, as does the listening.
class WindowRemoteCommands : public QObject, public remote::RemoteCommands {
 public:
  // What it needs of the window it plays.
  struct Window {
    ControlPanel& panel;
    WindowCommands commands;
    SceneBank& scenes;
    swarm::MidiVoices& voices;  // whose notes go to the subscribers
    // Runs a start that must wait for the event loop, unless the window has closed by then.
    std::function<void(std::function<void()> start)> startFromEventLoop;
  };

  WindowRemoteCommands(Window window, QObject* parent);

  // Plays the panel from other programs over OSC, listening on `host` at `port` (0: a port the
  // system chooses); the line that says why not when it cannot.
  std::optional<QString> listenOverOsc(const QString& host, int port);
  // Null until listening.
  RemoteControl* remoteControl() const { return remote_; }

  void run() override;
  void step() override;
  void stop() override;
  void reset() override;
  void clear() override;
  void showPanel(bool shown) override;
  void drift(bool on) override;
  void cursor(double x, double y) override;
  bool recallScene(int scene) override;
  bool storeScene(int scene) override;

 private:
  Window window_;
  RemoteControl* remote_ = nullptr;
};
