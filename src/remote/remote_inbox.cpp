/*
 * One mutex guards both the queue and the index into it, which must change together.
 */
#include "remote/remote_inbox.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace remote {

bool RemoteInbox::post(Received received) {
  const std::lock_guard lock(mutex_);
  const bool wasEmpty = pending_.empty();
  if (const auto* set = std::get_if<SetSetting>(&received.action)) {
    std::size_t& at = pendingSet_[set->row];
    if (at != NotPending) {
      pending_[at] = std::move(received);
      return wasEmpty;
    }
    // The entry lands here with the push_back below; a setting skips the MostPending limit, as it
    // can hold only one place.
    at = pending_.size();
  } else if (pending_.size() >= MostPending) {
    return wasEmpty;
  }
  pending_.push_back(std::move(received));
  return wasEmpty;
}

std::vector<Received> RemoteInbox::take() {
  const std::lock_guard lock(mutex_);
  // The old places point into the queue being handed over.
  std::fill(pendingSet_.begin(), pendingSet_.end(), NotPending);
  return std::exchange(pending_, {});
}

}  // namespace remote
