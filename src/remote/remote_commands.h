#pragma once

#include <optional>
#include <string>

#include "remote/remote_dispatch.h"

namespace remote {

// What a remote controller may ask of the window besides its settings. The window does each as
// its own menu item or key would.
class RemoteCommands {
 public:
  virtual ~RemoteCommands() = default;
  virtual void run() = 0;
  virtual void step() = 0;
  virtual void stop() = 0;
  virtual void reset() = 0;
  virtual void clear() = 0;
  virtual void showPanel(bool shown) = 0;
  virtual void drift(bool on) = 0;
  // The point the swarm seeks or flees, as fractions of the canvas.
  virtual void cursor(double x, double y) = 0;
  // Scenes 1 to 9; false when the scene could not be recalled or stored.
  virtual bool recallScene(int scene) = 0;
  virtual bool storeScene(int scene) = 0;
};

// Does `call` on `commands`; the error reply's text when it could not be done.
std::optional<std::string> runCommand(const CommandCall& call, RemoteCommands& commands);

}  // namespace remote
