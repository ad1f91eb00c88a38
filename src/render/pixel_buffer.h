#pragma once

#include <cstddef>
#include <cstdint>

namespace swarm {

// Memory a surface's pixels may live in instead of a buffer's own: memory the display server
// reads straight from, say, so that a frame reaches the screen without being copied.
class PixelMemory {
 public:
  virtual ~PixelMemory() = default;
  // Room for `count` pixels, or null when there is none: the buffer then takes its own.
  virtual std::uint32_t* allocate(std::size_t count) = 0;
  virtual void release(std::uint32_t* pixels) = 0;
};

// A block of 32-bit pixels for a whole screen. A full-HD surface is 8 MB, and touching that
// much fresh memory a 4 KB page at a time costs a page fault per page, tens of milliseconds
// before the first frame; the block is therefore laid out and advised for 2 MB pages where
// the system offers them, and falls back to ordinary memory where it does not.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  // In `memory` where it has room, else in memory of the buffer's own; `memory` must outlive
  // the buffer.
  explicit PixelBuffer(std::size_t count, PixelMemory* memory = nullptr);
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  PixelBuffer(PixelBuffer&& other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;

  std::uint32_t* data() { return pixels_; }
  const std::uint32_t* data() const { return pixels_; }
  std::size_t size() const { return count_; }

 private:
  void release();

  std::uint32_t* pixels_ = nullptr;
  std::size_t count_ = 0;
  void* mapping_ = nullptr;  // the whole mapping, when the pixels lie in one
  std::size_t mappingBytes_ = 0;
  PixelMemory* memory_ = nullptr;  // where the pixels lie, when not in memory of our own
};

// Makes fresh memory that is about to be written resident in one call, where the system
// offers that, rather than one page fault per page on the first writes; in a virtual machine
// each fault is a trap of its own. Only a hint: nothing changes where it is not offered.
void prepareForWriting(void* start, std::size_t bytes);

}  // namespace swarm
