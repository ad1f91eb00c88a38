/*
 * Takes pixels from the first source that serves: the given PixelMemory, a mapping aligned for
 * huge pages, or new[]. Whichever of memory_ and mapping_ is set tells release() how to give them
 * back, so a move hands over all the fields together and leaves the source with nothing to free.
 */
#include "render/pixel_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace swarm {
namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14 and later; older ones refuse it harmlessly
#endif

}  // namespace

void prepareForWriting(void* start, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // madvise() accepts only a page-aligned start, so the range begins at the page that holds the
  // first byte.
  const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(start) + bytes;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

PixelBuffer::PixelBuffer(std::size_t count, PixelMemory* memory) : count_(count) {
  // On null, memory_ stays unset, so release() will not hand the buffer's own pixels to `memory`.
  if (memory && (pixels_ = memory->allocate(count))) {
    memory_ = memory;
    return;
  }
  const std::size_t bytes = count * sizeof(std::uint32_t);
  if (bytes >= HugePage) {
    // Room to start on a 2 MB boundary, so that every page of the pixels can be a huge one.
    mappingBytes_ = bytes + HugePage;
    mapping_ = mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                    -1, 0);
    if (mapping_ == MAP_FAILED) {
      mapping_ = nullptr;
    } else {
      // Rounds up to the boundary: a mapping at 3 MB puts the pixels at 4 MB. The start moves by
      // less than the extra 2 MB, so the pixels still fit; mapping_ keeps the original address for
      // munmap().
      const auto start = (reinterpret_cast<std::uintptr_t>(mapping_) + HugePage - 1) & ~(HugePage - 1);
      pixels_ = reinterpret_cast<std::uint32_t*>(start);
      // Has to precede the call below, which would otherwise populate the range with ordinary
      // pages.
      madvise(pixels_, bytes, MADV_HUGEPAGE);  // advice only: ordinary pages serve as well
      prepareForWriting(pixels_, bytes);       // every pixel is written at once, when wiped
      return;
    }
  }
  pixels_ = new std::uint32_t[count];
}

PixelBuffer::~PixelBuffer() { release(); }

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappingBytes_(std::exchange(other.mappingBytes_, 0)),
      memory_(std::exchange(other.memory_, nullptr)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
  // Moving a buffer onto itself would otherwise free the pixels it is about to keep.
  if (this != &other) {
    release();
    pixels_ = std::exchange(other.pixels_, nullptr);
    count_ = std::exchange(other.count_, 0);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappingBytes_ = std::exchange(other.mappingBytes_, 0);
    memory_ = std::exchange(other.memory_, nullptr);
  }
  return *this;
}

void PixelBuffer::release() {
  if (memory_) {
    memory_->release(pixels_);
  } else if (mapping_) {
    munmap(mapping_, mappingBytes_);
  } else {
    // Also reached by an empty or moved-from buffer, where deleting null does nothing.
    delete[] pixels_;
  }
  pixels_ = nullptr;
  mapping_ = nullptr;
  memory_ = nullptr;
}

}  // namespace swarm
