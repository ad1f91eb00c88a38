// The listener through real UDP on the loopback, with liblo as the other program.

#include "remote/osc_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <variant>

#include "remote_settings.h"
#include "support/osc_peer.h"

namespace {

using remote::OscArgument;
using testing_support::OscPeer;

class OscListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system choose a free port, so parallel runs do not collide; the peer learns
    // the choice from port().
    auto opened = remote::OscListener::open("127.0.0.1", 0,
                                            remote::RemoteDispatcher(remote_testing::someSettings()),
                                            [this] { ++wakes_; });
    // The text after << is evaluated only when the assertion fails. That matters, as std::get
    // would throw if the variant held a listener.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<remote::OscListener>>(opened))
        << std::get<std::string>(opened);
    listener_ = std::move(std::get<std::unique_ptr<remote::OscListener>>(opened));
    peer_.sendTo(listener_->port());
  }

  // Waits for the listener to have something, as the window waits for its wake.
  std::vector<remote::Received> takeWhenWoken() {
    // The limit of 30 s turns a lost message into an empty result, which the caller's size check
    // reports, instead of a hang.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (wakes_ == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Cleared before take, so a wake that arrives in between is kept for the next call.
    wakes_ = 0;
    return listener_->take();
  }

  // Atomic because the callback may run on another thread. Declared before the listener, it is
  // destroyed after it, so a late wake still finds it.
  std::atomic<int> wakes_{0};
  std::unique_ptr<remote::OscListener> listener_;
  OscPeer peer_;
};

TEST_F(OscListenerTest, AMessageBecomesAnActionFromItsSender) {
  ASSERT_NE(listener_->port(), 0);
  peer_.send({"/vantrell/population", {OscArgument::integer(321)}});
  const auto taken = takeWhenWoken();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(std::get<remote::SetSetting>(taken[0].action).value, 321);

  // The sender's address is where an answer reaches it.
  listener_->send(taken[0].from, {"/vantrell/population", {OscArgument::integer(321)}});
  ASSERT_TRUE(peer_.receiveUntil([&] { return !peer_.heard().empty(); }));
  EXPECT_EQ(peer_.heard()[0].address, "/vantrell/population");
  EXPECT_EQ(peer_.heard()[0].arguments[0].i, 321);
}

TEST_F(OscListenerTest, MalformedPacketsAreDroppedAndTheNextMessageStillArrives) {
  const std::uint8_t junk[] = {'/', 'v', 0, 0, ',', 'i', 'i', 'i', 0, 0, 0, 0, 1};
  peer_.sendBytes(junk, sizeof junk);
  // The eight bytes are the word and its closing null, without the time tag that an OSC bundle
  // needs.
  peer_.sendBytes("#bundle", 8);
  peer_.send({"/vantrell/rule", {}});
  const auto taken = takeWhenWoken();
  // Exactly one action: the two broken packets left none behind. A known address without arguments
  // counts as a query.
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<remote::QuerySetting>(taken[0].action));
}

TEST(OscListenerOpen, APortInUseOrABadAddressIsRefusedInOneLine) {
  const remote::RemoteDispatcher dispatcher(remote_testing::someSettings());
  // This listener has to stay in scope, because it holds the port that the second open is to find
  // taken.
  auto first = remote::OscListener::open("127.0.0.1", 0, dispatcher, {});
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<remote::OscListener>>(first));
  const int taken = std::get<std::unique_ptr<remote::OscListener>>(first)->port();

  const auto inUse = remote::OscListener::open("127.0.0.1", taken, dispatcher, {});
  ASSERT_TRUE(std::holds_alternative<std::string>(inUse));
  EXPECT_EQ(std::get<std::string>(inUse),
            "cannot listen on 127.0.0.1:" + std::to_string(taken) + ": Address already in use");

  // The first host is no valid IPv4 address, the second belongs to a range reserved for
  // documentation that no local interface should carry, and the third lies under .invalid, which
  // never resolves.
  for (const char* host : {"256.1.1.1", "192.0.2.1", "no such host.invalid"}) {
    const auto bad = remote::OscListener::open(host, 9000, dispatcher, {});
    ASSERT_TRUE(std::holds_alternative<std::string>(bad)) << host;
    const std::string& line = std::get<std::string>(bad);
    EXPECT_TRUE(line.starts_with("cannot listen on ")) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

}  // namespace
