/*
 * Sends OSC messages through the real RemoteDispatcher and hands the resulting command to
 * remote::runCommand, with a fake that logs each call as text. Comparing the log shows which
 * method an address reached and with what values. An empty result from runCommand means success; a
 * filled one is the error text to send back.
 */
#include "remote/remote_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote_settings.h"

namespace {

// Records what it was asked; its scenes can be refused.
class FakeCommands : public remote::RemoteCommands {
 public:
  void run() override { done.push_back("run"); }
  void step() override { done.push_back("step"); }
  void stop() override { done.push_back("stop"); }
  void reset() override { done.push_back("reset"); }
  void clear() override { done.push_back("clear"); }
  void showPanel(bool shown) override { done.push_back(shown ? "show" : "hide"); }
  void drift(bool on) override { done.push_back(on ? "drift on" : "drift off"); }
  void cursor(double x, double y) override {
    // std::to_string writes six decimals, so a cursor at 0.5 is logged as "0.500000".
    done.push_back("cursor " + std::to_string(x) + " " + std::to_string(y));
  }
  bool recallScene(int scene) override {
    // The call is logged before the answer is given, so a refused scene still appears in the log.
    done.push_back("recall " + std::to_string(scene));
    return scenesWork;
  }
  bool storeScene(int scene) override {
    done.push_back("store " + std::to_string(scene));
    return scenesWork;
  }

  std::vector<std::string> done;
  bool scenesWork = true;
};

std::optional<std::string> send(FakeCommands& commands, const remote::OscMessage& message) {
  const auto action = remote::RemoteDispatcher(remote_testing::someSettings()).dispatch(message);
  // std::get throws when the dispatcher answers with anything but a command, so a refused message
  // fails the test instead of reaching runCommand.
  return remote::runCommand(std::get<remote::CommandCall>(action), commands);
}

TEST(RemoteCommands, EachAddressReachesItsCommand) {
  FakeCommands commands;
  using remote::OscArgument;
  for (const char* address : {"/vantrell/run", "/vantrell/step", "/vantrell/stop",
                              "/vantrell/reset", "/vantrell/clear"})
    EXPECT_FALSE(send(commands, {address, {}}));
  EXPECT_FALSE(send(commands, {"/vantrell/panel", {OscArgument::integer(0)}}));
  EXPECT_FALSE(send(commands, {"/vantrell/drift", {OscArgument::integer(1)}}));
  EXPECT_FALSE(send(commands, {"/vantrell/cursor", {OscArgument::real(0.5f), OscArgument::real(0.25f)}}));
  // One log covers all eight messages, so a missing, extra or misplaced call shows up here as well
  // as a wrong one.
  EXPECT_EQ(commands.done,
            (std::vector<std::string>{"run", "step", "stop", "reset", "clear", "hide", "drift on",
                                      "cursor 0.500000 0.250000"}));
}

TEST(RemoteCommands, ScenesAreRecalledAndStoredByNumber) {
  FakeCommands commands;
  EXPECT_FALSE(send(commands, {"/vantrell/scene", {remote::OscArgument::integer(3)}}));
  EXPECT_FALSE(send(commands, {"/vantrell/scene/store", {remote::OscArgument::integer(9)}}));
  EXPECT_EQ(commands.done, (std::vector<std::string>{"recall 3", "store 9"}));
}

TEST(RemoteCommands, AFailedSceneIsAnErrorReply) {
  FakeCommands commands;
  commands.scenesWork = false;
  // Scene 4 is within 1..9 and passes the dispatcher; the error comes only from the fake returning
  // false.
  EXPECT_EQ(send(commands, {"/vantrell/scene", {remote::OscArgument::integer(4)}}),
            "/vantrell/scene: scene 4 could not be recalled");
  EXPECT_EQ(send(commands, {"/vantrell/scene/store", {remote::OscArgument::integer(5)}}),
            "/vantrell/scene/store: scene 5 could not be stored");
}

}  // namespace
