/*
 * Owns a bound UDP socket and the thread that reads it. open resolves the host, binds the first
 * address that works and starts the thread, which passes each datagram with its sender to the
 * handler until the destructor signals the eventfd. The handler runs on that thread, and the next
 * datagram overwrites the bytes it was given, so it must finish with them before returning.
 */
#include "remote/udp_endpoint.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace remote {
namespace {

// The largest UDP payload: no datagram is cut.
constexpr std::size_t LargestPacket = 65536;
// Room for a burst of a few thousand small messages while the receiving thread waits for a
// core; the system may grant less.
constexpr int ReceiveBufferBytes = 4 << 20;

int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET)
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return 0;
}

std::string where(const std::string& host, int port) {
  // An IPv6 address has colons of its own, so it is bracketed: "::1" and 9000 give "[::1]:9000".
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

Peer Peer::atPort(int port) const {
  Peer moved = *this;
  if (moved.address.ss_family == AF_INET)
    reinterpret_cast<sockaddr_in&>(moved.address).sin_port = htons(std::uint16_t(port));
  else if (moved.address.ss_family == AF_INET6)
    reinterpret_cast<sockaddr_in6&>(moved.address).sin6_port = htons(std::uint16_t(port));
  return moved;
}

bool Peer::operator==(const Peer& other) const {
  return length == other.length && std::memcmp(&address, &other.address, length) == 0;
}

std::variant<std::unique_ptr<UdpEndpoint>, std::string> UdpEndpoint::open(const std::string& host,
                                                                          int port,
                                                                          PacketHandler handler) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found))
    return "cannot listen on " + where(host, port) + ": " + gai_strerror(error);
  std::string reason = "no address";
  int bound = -1;
  for (const addrinfo* a = found; a && bound < 0; a = a->ai_next) {
    const int s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0 || bind(s, a->ai_addr, a->ai_addrlen) != 0) {
      // Read before close, which may change errno.
      reason = std::strerror(errno);
      if (s >= 0) close(s);
      continue;
    }
    bound = s;
  }
  // SO_RCVBUFFORCE may pass the system's limit but needs privilege; without it the plain option
  // asks for what the limit allows.
  if (bound >= 0 &&
      setsockopt(bound, SOL_SOCKET, SO_RCVBUFFORCE, &ReceiveBufferBytes, sizeof ReceiveBufferBytes) != 0)
    setsockopt(bound, SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes, sizeof ReceiveBufferBytes);
  freeaddrinfo(found);
  if (bound < 0) return "cannot listen on " + where(host, port) + ": " + reason;

  // With port 0 the system picks the port, so the real one is read back from the socket.
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  getsockname(bound, reinterpret_cast<sockaddr*>(&local), &length);
  const int wake = eventfd(0, EFD_CLOEXEC);
  return std::unique_ptr<UdpEndpoint>(
      new UdpEndpoint(bound, wake, portOf(local), std::move(handler)));
}

UdpEndpoint::UdpEndpoint(int socket, int wake, int port, PacketHandler handler)
    : socket_(socket), wake_(wake), port_(port), handler_(std::move(handler)) {
  // Started in the body, once the members that receive uses are set.
  thread_ = std::thread([this] { receive(); });
}

UdpEndpoint::~UdpEndpoint() {
  // The write ends the poll, the join waits for a running handler, and only then are the
  // descriptors closed: closed earlier, their numbers could be reused while the thread still polls
  // them. A handler must not destroy its own endpoint, since a thread cannot join itself.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
  thread_.join();
  close(wake_);
  close(socket_);
}

void UdpEndpoint::receive() {
  std::vector<std::uint8_t> buffer(LargestPacket);
  pollfd watched[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
    if (watched[1].revents) return;
    if (!(watched[0].revents & POLLIN)) continue;
    Peer from;
    from.length = sizeof from.address;
    // poll can report a datagram that the kernel then discards; without MSG_DONTWAIT the thread
    // could block here and miss the wake.
    const ssize_t size = recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                  reinterpret_cast<sockaddr*>(&from.address), &from.length);
    // An empty datagram has size 0 and is still passed on; a failed read is skipped.
    if (size >= 0) handler_(buffer.data(), std::size_t(size), from);
  }
}

// A subscriber that has gone away is no reason to stop: what cannot be sent is dropped, as UDP
// drops it anyway.
void UdpEndpoint::send(const Peer& to, const std::vector<std::uint8_t>& packet) const {
  // With MSG_DONTWAIT a full send buffer drops the packet instead of holding up the caller.
  sendto(socket_, packet.data(), packet.size(), MSG_DONTWAIT,
         reinterpret_cast<const sockaddr*>(&to.address), to.length);
}

}  // namespace remote
