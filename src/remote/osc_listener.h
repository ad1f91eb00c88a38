#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "remote/remote_dispatch.h"
#include "remote/remote_inbox.h"
#include "remote/udp_endpoint.h"

namespace remote {

// Receives OSC on its own thread, reads every packet into the actions it asks for, and keeps
// them for the window's thread, which `wake` tells (from the receiving thread) when the first
// arrives after a take. What cannot be read is dropped; what is read but refused becomes an
// error reply to its sender.
class OscListener {
 public:
  static std::variant<std::unique_ptr<OscListener>, std::string> open(
      const std::string& host, int port, RemoteDispatcher dispatcher, std::function<void()> wake);

  int port() const { return endpoint_->port(); }
  const RemoteDispatcher& dispatcher() const { return dispatcher_; }
  std::vector<Received> take() { return inbox_.take(); }
  void send(const Peer& to, const OscMessage& message) const;

 private:
  OscListener(RemoteDispatcher dispatcher, std::function<void()> wake);
  void received(const std::uint8_t* data, std::size_t size, const Peer& from);

  RemoteDispatcher dispatcher_;
  std::function<void()> wake_;
  RemoteInbox inbox_;
  std::unique_ptr<UdpEndpoint> endpoint_;  // last: its thread ends before the rest goes
};

}  // namespace remote
