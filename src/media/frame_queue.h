#pragma once

#include <QImage>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace media {

struct QueuedFrame {
  QImage image;
  std::int64_t index;
};

// Frames on their way from the thread that draws them to the one that encodes them, at most
// `capacity` at a time, so that a fast renderer cannot fill the memory. The pictures the
// encoder is done with come back as spares to copy the next frames into: fresh memory for
// every frame would cost more in page faults than the copy itself.
class FrameQueue {
 public:
  explicit FrameQueue(int capacity) : capacity_(capacity) {}

  // Adds `frame`; when the queue is full, waits for room or (not `waitForRoom`) refuses it.
  // Refuses every frame once the queue is closed.
  bool push(QueuedFrame frame, bool waitForRoom);
  // Whether a frame would have to wait for room now.
  bool full();
  // The next frame; nothing once the queue is closed and empty.
  std::optional<QueuedFrame> take();
  // A picture the encoder is done with, or a null one.
  QImage spare();
  void giveBack(QImage picture);
  // No more frames come; those queued are still taken.
  void close();
  // No more frames come and those queued are let go.
  void abandon();

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<QueuedFrame> frames_;
  std::vector<QImage> spares_;
  bool closed_ = false;
};

}  // namespace media
