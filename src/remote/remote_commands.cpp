/*
 * Turns a decided CommandCall into one call on the window's interface and words the reply when
 * that call reports failure.
 */
#include "remote/remote_commands.h"

namespace remote {

std::optional<std::string> runCommand(const CommandCall& call, RemoteCommands& commands) {
  const std::string scene = std::to_string(call.number);
  switch (call.command) {
    case Command::Run: commands.run(); break;
    case Command::Step: commands.step(); break;
    case Command::Stop: commands.stop(); break;
    case Command::Reset: commands.reset(); break;
    case Command::Clear: commands.clear(); break;
    // The dispatcher lets only 0 and 1 through for panel and drift, so nonzero means on.
    case Command::Panel: commands.showPanel(call.number != 0); break;
    case Command::Drift: commands.drift(call.number != 0); break;
    case Command::Cursor: commands.cursor(call.x, call.y); break;
    // Only the two scene calls report failure; every other command ends in nullopt.
    case Command::Scene:
      if (!commands.recallScene(call.number))
        return "/vantrell/scene: scene " + scene + " could not be recalled";
      break;
    case Command::SceneStore:
      if (!commands.storeScene(call.number))
        return "/vantrell/scene/store: scene " + scene + " could not be stored";
      break;
  }
  return std::nullopt;
}

}  // namespace remote
