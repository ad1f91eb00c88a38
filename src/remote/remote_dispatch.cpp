/*
 * Matches an OSC message's address and arguments against the settings and the fixed tables, and
 * answers with a value that names the action or the refusal. dispatch strips the prefix, finds the
 * row and passes it to setting, command or subscription, which check the type tags first and the
 * ranges second. Dispatching changes no state. addressList prints from the same tables, so the
 * command and subscription rows that are listed are the ones that are matched.
 */
#include "remote/remote_dispatch.h"

#include "remote/fraction_of_range.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace remote {
namespace {

// Counted in bytes before escaping: 120 unprintable ones become 480 characters, plus the three
// dots.
constexpr std::size_t LongestShownAddress = 120;
constexpr int HighestPort = 65535;
constexpr int Scenes = 9;

// How a command's arguments look: none, one whole number within a range, or two fractions.
enum class Shape { None, Number, TwoFractions };

// For Number, low and high bound the argument; for TwoFractions they only feed the listing, and
// for None neither is used.
struct CommandRow {
  std::string_view name;
  Command command;
  Shape shape;
  int low = 0;
  int high = 0;
  std::string_view meaning;
};

constexpr CommandRow commandRows[] = {
    {"run", Command::Run, Shape::None, 0, 0, "Run the swarm, as the menu's Run"},
    {"step", Command::Step, Shape::None, 0, 0, "One step, then stop, as the menu's Step"},
    {"stop", Command::Stop, Shape::None, 0, 0, "Stop the swarm"},
    {"reset", Command::Reset, Shape::None, 0, 0, "New places for every agent, as the menu's Reset"},
    {"clear", Command::Clear, Shape::None, 0, 0, "Wipe the screen"},
    {"panel", Command::Panel, Shape::Number, 0, 1, "Hide (0) or show (1) the panel"},
    {"drift", Command::Drift, Shape::Number, 0, 1, "Drift mode off (0) or on (1), as Timers Off and On A"},
    {"cursor", Command::Cursor, Shape::TwoFractions, 0, 1,
     "The point the swarm seeks or flees, X and Y as fractions of the canvas"},
    {"scene", Command::Scene, Shape::Number, 1, Scenes, "Recall scene N"},
    {"scene/store", Command::SceneStore, Shape::Number, 1, Scenes, "Store the panel as scene N"},
};

struct SubscriptionRow {
  std::string_view name;
  bool add;
  std::string_view meaning;
};
constexpr SubscriptionRow subscriptionRows[] = {
    {"subscribe", true,
     "Send every later change of a setting, the swarm's motion and measures and the notes to the "
     "sender (at PORT when given)"},
    {"unsubscribe", false, "Stop sending to the sender (at PORT when given)"},
};

struct SentRow {
  std::string_view name, types, range, meaning;
};
// Only addressList reads these rows: they describe outgoing messages, and dispatch does not match
// them.
constexpr SentRow sentRows[] = {
    {"<key>", "i", "", "Sent: a setting's value, as a reply and to subscribers when it changes"},
    {"swarm", "ffff", "", "Sent while running, at most 60 a second: centre x, y as fractions of "
                          "the canvas, polarisation 0..1, mean speed"},
    {"measures", "fffffffff", "",
     "Sent at most 10 a second: polarisation, milling, nearest_neighbour, cohesion, clusters, "
     "largest_cluster, mean_speed, centre_x, centre_y"},
    {"note", "iii", "", "Sent: voice (1, 2), note, velocity of each voiced note"},
    {"error", "s", "", "Sent: \"<address>: <reason>\" for a message refused"},
};

std::string rangeText(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

ErrorReply refusal(std::string_view address, const std::string& reason) {
  return {shownAddress(address) + ": " + reason};
}

std::string fractionText(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
  return text;
}

bool isFraction(float f) { return f >= 0.0f && f <= 1.0f; }  // false for NaN too

// True only when the number and the order of the tags both match, so callers may index the
// arguments after it: "ff" proves that 0 and 1 exist.
bool typesAre(const OscMessage& m, std::string_view types) {
  if (m.arguments.size() != types.size()) return false;
  for (std::size_t k = 0; k < types.size(); ++k)
    if (m.arguments[k].type != types[k]) return false;
  return true;
}

// Empty means that the value is accepted. Both ends count as inside: for 1..9 the 9 passes and 10
// gives "10 is outside 1..9".
std::optional<RemoteAction> outOfRange(const OscMessage& m, int value, int low, int high) {
  if (value >= low && value <= high) return std::nullopt;
  return refusal(m.address, std::to_string(value) + " is outside " + rangeText(low, high));
}

RemoteAction command(const CommandRow& row, const OscMessage& m) {
  switch (row.shape) {
    case Shape::None:
      if (!m.arguments.empty()) return refusal(m.address, "takes no arguments");
      return CommandCall{row.command};
    case Shape::Number:
      if (!typesAre(m, "i")) return refusal(m.address, "takes i N, N from " + rangeText(row.low, row.high));
      if (auto refused = outOfRange(m, m.arguments[0].i, row.low, row.high)) return *refused;
      return CommandCall{row.command, m.arguments[0].i};
    case Shape::TwoFractions: {
      if (!typesAre(m, "ff")) return refusal(m.address, "takes ff X Y, each from 0 to 1");
      const float x = m.arguments[0].f, y = m.arguments[1].f;
      // X is named when both are outside: 0.5 and 1.5 give "1.5 is outside 0..1", 2 and 3 give "2
      // is outside 0..1".
      if (!isFraction(x) || !isFraction(y))
        return refusal(m.address, fractionText(isFraction(x) ? y : x) + " is outside 0..1");
      return CommandCall{row.command, 0, x, y};
    }
  }
  return refusal(m.address, "is not understood");
}

RemoteAction subscription(const SubscriptionRow& row, const OscMessage& m) {
  if (m.arguments.empty()) return Subscription{row.add, std::nullopt};
  if (!typesAre(m, "i")) return refusal(m.address, "takes nothing or i PORT");
  // No datagram can be addressed to port 0, so the range starts at 1.
  if (auto refused = outOfRange(m, m.arguments[0].i, 1, HighestPort)) return *refused;
  return Subscription{row.add, m.arguments[0].i};
}

}  // namespace

RemoteDispatcher::RemoteDispatcher(std::vector<RemoteSetting> settings)
    : settings_(std::move(settings)) {}

std::string RemoteDispatcher::address(std::size_t row) const {
  return std::string(AddressPrefix) + settings_[row].key;
}

RemoteAction RemoteDispatcher::dispatch(const OscMessage& message) const {
  const std::string_view address = message.address;
  if (address.starts_with(AddressPrefix)) {
    const std::string_view name = address.substr(AddressPrefix.size());
    // Settings are tried first, so a setting whose key equals a command's name would hide that
    // command.
    for (std::size_t row = 0; row < settings_.size(); ++row)
      if (settings_[row].key == name) return setting(row, message);
    // The whole name must match: "scene" does not catch "scene/store".
    for (const CommandRow& row : commandRows)
      if (row.name == name) return command(row, message);
    for (const SubscriptionRow& row : subscriptionRows)
      if (row.name == name) return subscription(row, message);
  }
  return refusal(address, "no such address");
}

// A fraction is rounded to the nearest whole number of the range, as a fader's float lands on
// the slider's nearest position.
RemoteAction RemoteDispatcher::setting(std::size_t row, const OscMessage& m) const {
  const RemoteSetting& s = settings_[row];
  // An address without arguments asks for the value, so it must be caught before the type checks,
  // which would lead to a refusal.
  if (m.arguments.empty()) return QuerySetting{row};
  if (typesAre(m, "i")) {
    if (auto refused = outOfRange(m, m.arguments[0].i, s.low, s.high)) return *refused;
    return SetSetting{row, m.arguments[0].i};
  }
  if (typesAre(m, "f")) {
    const float f = m.arguments[0].f;
    // Checked before scaling, because NaN or a huge number could not be converted to int in
    // valueAtFraction.
    if (!isFraction(f)) return refusal(m.address, fractionText(f) + " is outside 0..1");
    // For a range of 1..4, 0.5 gives floor(3 * 0.5 + 0.5) = 2, added to low: 3.
    return SetSetting{row, valueAtFraction(s.low, s.high, f)};
  }
  return refusal(m.address, "takes i N (" + rangeText(s.low, s.high) + "), f X (0..1) or nothing");
}

std::string shownAddress(std::string_view address) {
  std::string shown;
  for (const char c : address.substr(0, LongestShownAddress)) {
    // A plain char may be signed, which would make bytes from 0x80 up negative and print them with
    // more than two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    shown += escape;
  }
  if (address.size() > LongestShownAddress) shown += "...";
  return shown;
}

std::vector<std::string> addressList(const std::vector<RemoteSetting>& settings) {
  std::vector<std::string> lines;
  char line[512];
  const auto add = [&](std::string_view name, std::string_view types, const std::string& range,
                       std::string_view meaning) {
    const std::string address = std::string(AddressPrefix) + std::string(name);
    // The widths pad but do not cut, so a longer address pushes its columns right; the line itself
    // stops at 511 characters. The meaning is a view without a promised terminator, hence its
    // explicit length.
    std::snprintf(line, sizeof line, "%-32s %-6s %-14s %.*s", address.c_str(),
                  std::string(types).c_str(), range.c_str(), int(meaning.size()), meaning.data());
    lines.emplace_back(line);
  };
  for (const RemoteSetting& s : settings)
    add(s.key, "i|f|-", rangeText(s.low, s.high), s.meaning);
  for (const CommandRow& row : commandRows) {
    // The tags shown must agree with what command accepts for each shape.
    const char* types = row.shape == Shape::None ? "-" : row.shape == Shape::Number ? "i" : "ff";
    const std::string range = row.shape == Shape::None ? "" : rangeText(row.low, row.high);
    add(row.name, types, range, row.meaning);
  }
  for (const SubscriptionRow& row : subscriptionRows)
    add(row.name, "-|i", rangeText(1, HighestPort), row.meaning);
  for (const SentRow& row : sentRows) add(row.name, row.types, std::string(row.range), row.meaning);
  return lines;
}

}  // namespace remote
