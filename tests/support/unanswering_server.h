#pragma once

// A local audio server that takes every connection and never says a word, as a hung sound
// server does. Point a client at it with address() (PulseAudio's "unix:" form).

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace swarm::testing {

class UnansweringServer {
 public:
  UnansweringServer() {
    char folder[] = "/tmp/unanswering-XXXXXX";
    folder_ = ::mkdtemp(folder) ? folder : "";
    path_ = folder_ + "/native";
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
    listening_ = !folder_.empty() && listener_ >= 0 &&
                 ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(listener_, 8) == 0;
  }
  ~UnansweringServer() {
    hangUp();
    ::rmdir(folder_.c_str());
  }
  UnansweringServer(const UnansweringServer&) = delete;
  UnansweringServer& operator=(const UnansweringServer&) = delete;

  bool listening() const { return listening_; }
  std::string address() const { return "unix:" + path_; }

  // Accepts the next client, waiting at most `limit`. False when none came.
  bool awaitClient(std::chrono::milliseconds limit) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(limit.count())) != 1) return false;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    clients_.push_back(client);
    return true;
  }

  // Goes away: the clients stuck waiting for an answer see the connection closed, and no
  // new one can be made.
  void hangUp() {
    for (int client : clients_) ::close(client);
    clients_.clear();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    ::unlink(path_.c_str());
  }

 private:
  std::string folder_;
  std::string path_;
  int listener_ = -1;
  bool listening_ = false;
  std::vector<int> clients_;
};

}  // namespace swarm::testing
