#pragma once

#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace remote {

// Where a packet came from, and where one goes.
struct Peer {
  sockaddr_storage address{};
  socklen_t length = 0;

  // The same host at another port.
  Peer atPort(int port) const;
  bool operator==(const Peer& other) const;
};

// A UDP socket bound to exactly the address asked for (liblo's own servers listen on every
// interface), receiving on a thread of its own. Packets go to the handler on that thread;
// sending may be done from any thread.
class UdpEndpoint {
 public:
  using PacketHandler = std::function<void(const std::uint8_t* data, std::size_t size, const Peer& from)>;

  // Listens on `host` (a numeric address or a name of this machine) at `port`, 0 for one the
  // system chooses; or the one line that says why it cannot.
  static std::variant<std::unique_ptr<UdpEndpoint>, std::string> open(const std::string& host,
                                                                      int port,
                                                                      PacketHandler handler);
  ~UdpEndpoint();
  UdpEndpoint(const UdpEndpoint&) = delete;
  UdpEndpoint& operator=(const UdpEndpoint&) = delete;

  int port() const { return port_; }
  void send(const Peer& to, const std::vector<std::uint8_t>& packet) const;

 private:
  UdpEndpoint(int socket, int wake, int port, PacketHandler handler);
  void receive();

  int socket_;
  int wake_;  // an eventfd that ends the receiving thread
  int port_;
  PacketHandler handler_;
  std::thread thread_;
};

}  // namespace remote
