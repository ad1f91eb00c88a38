#pragma once

// Another program on this machine that plays the window over OSC, through liblo: it sends from
// its own port, chosen by the system, so that replies come back to it, and keeps what it hears.

#include <arpa/inet.h>
#include <lo/lo.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "remote/osc_message.h"

namespace testing_support {

class OscPeer {
 public:
  OscPeer() : server_(lo_server_new(nullptr, nullptr)) {
    lo_server_add_method(server_, nullptr, nullptr, &OscPeer::heard, this);
  }
  ~OscPeer() {
    if (target_) lo_address_free(target_);
    lo_server_free(server_);
  }
  OscPeer(const OscPeer&) = delete;
  OscPeer& operator=(const OscPeer&) = delete;

  int port() const { return lo_server_get_port(server_); }

  // Where later messages go: the program's port on the loopback.
  void sendTo(int port) {
    if (target_) lo_address_free(target_);
    target_ = lo_address_new("127.0.0.1", std::to_string(port).c_str());
    targetPort_ = port;
  }

  // Through liblo's own message and sending.
  void send(const remote::OscMessage& message) {
    lo_message m = lo_message_new();
    for (const remote::OscArgument& a : message.arguments) {
      if (a.type == 'i') lo_message_add_int32(m, a.i);
      else if (a.type == 'f') lo_message_add_float(m, a.f);
      else lo_message_add_string(m, a.s.c_str());
    }
    lo_send_message_from(target_, server_, message.address.c_str(), m);
    lo_message_free(m);
  }

  // Any bytes as one datagram, from the peer's own port.
  void sendBytes(const void* data, std::size_t size) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(targetPort_));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(lo_server_get_socket_fd(server_), data, size, 0, reinterpret_cast<sockaddr*>(&to),
           sizeof to);
  }

  // Reads what has arrived without waiting.
  void poll() {
    while (lo_server_recv_noblock(server_, 0) > 0) {
    }
  }
  // Reads what arrives until `done` holds or the limit passes; for a peer without an event loop.
  bool receiveUntil(const std::function<bool()>& done, int limitMs = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      lo_server_recv_noblock(server_, 10);
    }
    return true;
  }

  const std::vector<remote::OscMessage>& heard() const { return heard_; }
  void forget() { heard_.clear(); }
  // The messages heard at `address`.
  std::vector<remote::OscMessage> heardAt(const std::string& address) const {
    std::vector<remote::OscMessage> found;
    for (const remote::OscMessage& m : heard_)
      if (m.address == address) found.push_back(m);
    return found;
  }

 private:
  static int heard(const char* path, const char*, lo_arg**, int, lo_message message, void* self) {
    std::size_t size = lo_message_length(message, path);
    std::vector<std::uint8_t> bytes(size);
    lo_message_serialise(message, path, bytes.data(), &size);
    for (remote::OscMessage& m : remote::readOscPacket(bytes.data(), size))
      static_cast<OscPeer*>(self)->heard_.push_back(std::move(m));
    return 0;
  }

  lo_server server_;
  lo_address target_ = nullptr;
  int targetPort_ = 0;
  std::vector<remote::OscMessage> heard_;
};

}  // namespace testing_support
