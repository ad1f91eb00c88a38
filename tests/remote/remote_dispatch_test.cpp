/*
 * Checks that RemoteDispatcher turns one OSC message into one RemoteAction: a setting change, a
 * query, a command, a subscription or an error reply. A table pairs messages with expected
 * actions, and a visitor compares the fields that belong to the expected kind. The ranges come
 * from someSettings(), so the numbers in the table and in the error texts depend on that list. Two
 * further tests cover the shortening of long addresses and the printed list of addresses.
 */
#include "remote/remote_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <variant>

#include "remote_settings.h"

namespace {

using remote::OscArgument;
using remote::OscMessage;
using namespace remote_testing;

OscArgument i(int v) { return OscArgument::integer(v); }
OscArgument f(float v) { return OscArgument::real(v); }
OscArgument s(const char* v) { return OscArgument::text(v); }
// Builds an argument that carries only a type tag, with zero values, for types the dispatcher has
// no use for, such as 'd'.
OscArgument other(char type) { return {type, 0, 0.0f, {}}; }

// One message and what it asks for; `error` is the whole reply text when it is refused.
struct DispatchCase {
  // Becomes part of the GoogleTest name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  OscMessage message;
  // The alternative held here decides which fields the test compares.
  remote::RemoteAction expected;
};
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

// Returns the variant rather than the ErrorReply, so that refused rows fit the same column as
// accepted ones.
remote::RemoteAction refused(const char* text) { return remote::ErrorReply{text}; }

// Accepted messages come first, refused ones after. An integer is taken in the setting's own
// units, a float as a fraction of its range, added to the lowest value after rounding: for "rule",
// 0.5 × 18 = 9; for "population", 0.3 × 695 = 208.5, which rounds to 209 and gives 5 + 209 = 214.
// Out-of-range numbers are refused, not clamped, and the reply names the value and the range. The
// lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
const DispatchCase dispatchCases[] = {
    {"SetsInTheFilesNumbers", {"/vantrell/population", {i(250)}}, remote::SetSetting{Population, 250}},
    {"SetsTheLowestAndHighest", {"/vantrell/rule", {i(18)}}, remote::SetSetting{Rule, 18}},
    {"SetsAKeyWithASection", {"/vantrell/obstacle_2/top", {i(-15)}},
     remote::SetSetting{ObstacleTop, -15}},
    {"FractionZeroIsTheLowest", {"/vantrell/population", {f(0.0f)}}, remote::SetSetting{Population, 5}},
    {"FractionOneIsTheHighest", {"/vantrell/population", {f(1.0f)}},
     remote::SetSetting{Population, 700}},
    {"FractionIsRounded", {"/vantrell/rule", {f(0.5f)}}, remote::SetSetting{Rule, 9}},
    {"FractionRoundsUp", {"/vantrell/population", {f(0.3f)}},
     remote::SetSetting{Population, 5 + 209}},  // 0.3 × 695 = 208.5
    {"NothingQueries", {"/vantrell/rule", {}}, remote::QuerySetting{Rule}},
    {"Run", {"/vantrell/run", {}}, remote::CommandCall{remote::Command::Run}},
    {"Clear", {"/vantrell/clear", {}}, remote::CommandCall{remote::Command::Clear}},
    {"PanelHidden", {"/vantrell/panel", {i(0)}}, remote::CommandCall{remote::Command::Panel, 0}},
    {"DriftOn", {"/vantrell/drift", {i(1)}}, remote::CommandCall{remote::Command::Drift, 1}},
    {"Cursor", {"/vantrell/cursor", {f(0.25f), f(1.0f)}},
     remote::CommandCall{remote::Command::Cursor, 0, 0.25f, 1.0f}},
    {"Scene", {"/vantrell/scene", {i(9)}}, remote::CommandCall{remote::Command::Scene, 9}},
    {"SceneStore", {"/vantrell/scene/store", {i(1)}},
     remote::CommandCall{remote::Command::SceneStore, 1}},
    {"SubscribeTheSender", {"/vantrell/subscribe", {}}, remote::Subscription{true, std::nullopt}},
    {"SubscribeAPort", {"/vantrell/subscribe", {i(9001)}}, remote::Subscription{true, 9001}},
    {"Unsubscribe", {"/vantrell/unsubscribe", {}}, remote::Subscription{false, std::nullopt}},

    {"AboveTheRange", {"/vantrell/population", {i(701)}},
     refused("/vantrell/population: 701 is outside 5..700")},
    {"BelowTheRange", {"/vantrell/population", {i(-2147483647 - 1)}},
     refused("/vantrell/population: -2147483648 is outside 5..700")},
    {"FractionAboveOne", {"/vantrell/rule", {f(1.5f)}}, refused("/vantrell/rule: 1.5 is outside 0..1")},
    {"FractionBelowZero", {"/vantrell/rule", {f(-0.01f)}},
     refused("/vantrell/rule: -0.01 is outside 0..1")},
    {"FractionNotANumber", {"/vantrell/rule", {f(std::numeric_limits<float>::quiet_NaN())}},
     refused("/vantrell/rule: nan is outside 0..1")},
    {"FractionInfinite", {"/vantrell/rule", {f(std::numeric_limits<float>::infinity())}},
     refused("/vantrell/rule: inf is outside 0..1")},
    {"StringForASetting", {"/vantrell/rule", {s("3")}},
     refused("/vantrell/rule: takes i N (0..18), f X (0..1) or nothing")},
    {"TwoNumbersForASetting", {"/vantrell/rule", {i(1), i(2)}},
     refused("/vantrell/rule: takes i N (0..18), f X (0..1) or nothing")},
    {"DoubleForASetting", {"/vantrell/rule", {other('d')}},
     refused("/vantrell/rule: takes i N (0..18), f X (0..1) or nothing")},
    {"UnknownKey", {"/vantrell/speed", {i(1)}}, refused("/vantrell/speed: no such address")},
    {"OutsideTheProgram", {"/other/population", {i(100)}},
     refused("/other/population: no such address")},
    {"ThePrefixAlone", {"/vantrell/", {}}, refused("/vantrell/: no such address")},
    {"ACommandWithAnArgument", {"/vantrell/stop", {i(1)}}, refused("/vantrell/stop: takes no arguments")},
    {"PanelOutOfRange", {"/vantrell/panel", {i(2)}}, refused("/vantrell/panel: 2 is outside 0..1")},
    {"PanelAsFloat", {"/vantrell/panel", {f(1.0f)}},
     refused("/vantrell/panel: takes i N, N from 0..1")},
    {"SceneZero", {"/vantrell/scene", {i(0)}}, refused("/vantrell/scene: 0 is outside 1..9")},
    {"SceneStoreTen", {"/vantrell/scene/store", {i(10)}},
     refused("/vantrell/scene/store: 10 is outside 1..9")},
    {"CursorOneFraction", {"/vantrell/cursor", {f(0.5f)}},
     refused("/vantrell/cursor: takes ff X Y, each from 0 to 1")},
    {"CursorOutside", {"/vantrell/cursor", {f(0.5f), f(2.0f)}},
     refused("/vantrell/cursor: 2 is outside 0..1")},
    {"CursorAsIntegers", {"/vantrell/cursor", {i(0), i(1)}},
     refused("/vantrell/cursor: takes ff X Y, each from 0 to 1")},
    {"SubscribePortZero", {"/vantrell/subscribe", {i(0)}},
     refused("/vantrell/subscribe: 0 is outside 1..65535")},
    {"SubscribeString", {"/vantrell/subscribe", {s("9000")}},
     refused("/vantrell/subscribe: takes nothing or i PORT")},
    {"ControlCharactersShownAsEscapes", {"/vantrell/\x1b[2J\n", {}},
     refused("/vantrell/\\x1b[2J\\x0a: no such address")},
};

class RemoteDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(RemoteDispatch, AsksForOneActionOrRefusesWithTheReason) {
  const DispatchCase& c = GetParam();
  const remote::RemoteAction got = remote::RemoteDispatcher(someSettings()).dispatch(c.message);
  // The kinds must match before the visitor runs, since its std::get would throw on a different
  // alternative. When they differ, the refusal text is printed, which usually tells why a message
  // was not accepted.
  ASSERT_EQ(got.index(), c.expected.index())
      << (std::holds_alternative<remote::ErrorReply>(got) ? std::get<remote::ErrorReply>(got).text
                                                          : std::string("not refused"));
  // Visits the expected action, not the received one, so the table row chooses the type and the
  // received action is then read as that type.
  std::visit(
      [&](const auto& expected) {
        using Action = std::decay_t<decltype(expected)>;
        const Action& action = std::get<Action>(got);
        // The branches must be `if constexpr`: each names fields that exist in only some of the
        // alternatives, and a plain `if` would have to compile them all for every type.
        if constexpr (std::is_same_v<Action, remote::SetSetting>) {
          EXPECT_EQ(action.row, expected.row);
          EXPECT_EQ(action.value, expected.value);
        } else if constexpr (std::is_same_v<Action, remote::QuerySetting>) {
          EXPECT_EQ(action.row, expected.row);
        } else if constexpr (std::is_same_v<Action, remote::CommandCall>) {
          EXPECT_EQ(action.command, expected.command);
          // Number, x and y are compared for each command, even one that takes no arguments, so
          // unused fields must keep their defaults. The floats are compared exactly because the
          // fractions are expected to pass through unchanged.
          EXPECT_EQ(action.number, expected.number);
          EXPECT_EQ(action.x, expected.x);
          EXPECT_EQ(action.y, expected.y);
        } else if constexpr (std::is_same_v<Action, remote::Subscription>) {
          EXPECT_EQ(action.add, expected.add);
          // An empty port differs from any number, so "reply to the sender" cannot be mistaken for
          // a given port.
          EXPECT_EQ(action.port, expected.port);
        } else {
          // Catches whatever is left, which is ErrorReply. A new alternative of RemoteAction
          // without a `text` member would fail to compile here until it gets its own branch.
          EXPECT_EQ(action.text, expected.text);
        }
      },
      c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteDispatch, ::testing::ValuesIn(dispatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test beside the parameterised ones: those run as Cases/RemoteDispatch, so a filter on
// RemoteDispatch.* selects only this one.
TEST(RemoteDispatch, ALongAddressIsShownShortened) {
  // The address is 5010 characters long, so a reply below 200 can only hold its beginning,
  // followed by "...".
  const std::string address = "/vantrell/" + std::string(5000, 'a');
  const auto got = remote::RemoteDispatcher(someSettings()).dispatch({address, {}});
  const std::string& text = std::get<remote::ErrorReply>(got).text;
  EXPECT_LT(text.size(), 200u);
  EXPECT_TRUE(text.ends_with("...: no such address")) << text;
}

TEST(RemoteAddressList, NamesEverySettingWithItsRangeAndEveryCommand) {
  const auto lines = remote::addressList(someSettings());
  // Tells whether at least one line of the list contains the given part.
  const auto has = [&](const std::string& part) {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("/vantrell/obstacle_2/top"));
  EXPECT_TRUE(has("-15..32767"));
  // The trailing space ends the address: without it "/vantrell/scene" would also be found in the
  // line for "/vantrell/scene/store", and a missing entry would go unnoticed.
  for (const char* command : {"/vantrell/run ", "/vantrell/step ", "/vantrell/stop ",
                              "/vantrell/reset ", "/vantrell/clear ", "/vantrell/panel ",
                              "/vantrell/drift ", "/vantrell/cursor ", "/vantrell/scene ",
                              "/vantrell/scene/store ", "/vantrell/subscribe ",
                              "/vantrell/unsubscribe ", "/vantrell/swarm ", "/vantrell/measures ",
                              "/vantrell/note ",
                              "/vantrell/error "})
    EXPECT_TRUE(has(command)) << command;
  // Each entry must stay on a single line, so that the list can be printed one entry per line.
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
