#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "remote/remote_dispatch.h"
#include "remote/udp_endpoint.h"

namespace remote {

struct Received {
  RemoteAction action;
  Peer from;
};

// What has arrived and is still to be done, handed from the receiving thread to the window's.
// A setting set again before the window took the first keeps its place with the new value:
// however many times a fader moves between two frames, the panel moves once, to where it
// stopped. Beyond MostPending other messages, newer ones are dropped, as a full network
// buffer would drop them.
class RemoteInbox {
 public:
  static constexpr std::size_t MostPending = 4096;

  explicit RemoteInbox(std::size_t settings) : pendingSet_(settings, NotPending) {}

  // Whether the inbox was empty: only then need the window be told.
  bool post(Received received);
  std::vector<Received> take();

 private:
  static constexpr std::size_t NotPending = static_cast<std::size_t>(-1);

  std::mutex mutex_;
  std::vector<Received> pending_;
  std::vector<std::size_t> pendingSet_;  // for each setting, where its pending set lies
};

}  // namespace remote
