#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "remote/osc_message.h"

// What a message from a remote controller asks for, decided without touching anything: the
// window's thread then does it. Every address lies under /vantrell/; every setting of the
// panel is one, named by its key.
namespace remote {

constexpr std::string_view AddressPrefix = "/vantrell/";

// A setting as remote controllers see it: its key, the whole numbers it may take, and what it is.
struct RemoteSetting {
  std::string key;  // "population", "colour/chosen"…
  int low = 0;
  int high = 0;
  std::string meaning;  // the panel's caption
};

// The commands of the context menu and the panel's few others.
enum class Command { Run, Step, Stop, Reset, Clear, Panel, Drift, Cursor, Scene, SceneStore };

struct SetSetting {
  std::size_t row;  // into the settings
  int value;        // within the row's range
};
struct QuerySetting {
  std::size_t row;
};
struct CommandCall {
  Command command;
  int number = 0;  // panel and drift 0 or 1, a scene 1 to 9
  float x = 0.0f;  // the cursor's place as fractions of the canvas
  float y = 0.0f;
};
// Adds or removes a listener: the sender, at its own port or at `port`.
struct Subscription {
  bool add = true;
  std::optional<int> port;
};
struct ErrorReply {
  std::string text;  // "<address>: <reason>", one line
};
using RemoteAction = std::variant<SetSetting, QuerySetting, CommandCall, Subscription, ErrorReply>;

class RemoteDispatcher {
 public:
  explicit RemoteDispatcher(std::vector<RemoteSetting> settings);

  RemoteAction dispatch(const OscMessage& message) const;

  const std::vector<RemoteSetting>& settings() const { return settings_; }
  // "/vantrell/<key>"
  std::string address(std::size_t row) const;

 private:
  RemoteAction setting(std::size_t row, const OscMessage& message) const;

  std::vector<RemoteSetting> settings_;
};

// The whole address space, one line each: address, types, range, meaning; what the program
// receives first, then what it sends.
std::vector<std::string> addressList(const std::vector<RemoteSetting>& settings);

// The address as it may be shown in a reply: printable, and short whatever was sent.
std::string shownAddress(std::string_view address);

}  // namespace remote
