/*
 * A bounded queue under one mutex, with one condition variable for both sides: push waits on it
 * for room, take for a frame. Closing wakes both and is final. Pictures go back the other way
 * through giveBack and spare, which never wait for a picture or for room.
 */
#include "media/frame_queue.h"

#include <utility>

namespace media {

bool FrameQueue::push(QueuedFrame frame, bool waitForRoom) {
  std::unique_lock lock(mutex_);
  if (waitForRoom) changed_.wait(lock, [this] { return closed_ || frames_.size() < capacity_; });
  if (closed_ || frames_.size() >= capacity_) return false;
  frames_.push_back(std::move(frame));
  changed_.notify_all();
  return true;
}

bool FrameQueue::full() {
  std::lock_guard lock(mutex_);
  return frames_.size() >= capacity_;
}

std::optional<QueuedFrame> FrameQueue::take() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return closed_ || !frames_.empty(); });
  // The wait also ends on closing, so frames still queued are handed out before this is reached.
  if (frames_.empty()) return std::nullopt;
  QueuedFrame frame = std::move(frames_.front());
  frames_.pop_front();
  changed_.notify_all();
  return frame;
}

QImage FrameQueue::spare() {
  std::lock_guard lock(mutex_);
  if (spares_.empty()) return {};
  QImage picture = std::move(spares_.back());
  spares_.pop_back();
  return picture;
}

// One more than the queue holds: the one being encoded.
void FrameQueue::giveBack(QImage picture) {
  std::lock_guard lock(mutex_);
  if (spares_.size() <= capacity_) spares_.push_back(std::move(picture));
}

void FrameQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

void FrameQueue::abandon() {
  // Declared before the lock and so destroyed after it: the pictures are freed once the mutex is
  // released.
  std::deque<QueuedFrame> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(frames_);
  changed_.notify_all();
}

}  // namespace media
