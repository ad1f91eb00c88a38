#pragma once

#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace desktop {

// Pixels in memory the X server shares with the program, put on an X11 window from where they
// were drawn: a frame reaches the screen without first being copied into the toolkit's own
// image. Pixels are 32 bits, 0xAARRGGBB, rows one after another.
class SharedPixels {
 public:
  // For `window` on the application's own X connection; null where the server shares no
  // memory with the program, or the window's pixels are laid out otherwise.
  static std::unique_ptr<SharedPixels> forWindow(std::uint32_t window);
  ~SharedPixels();
  SharedPixels(const SharedPixels&) = delete;
  SharedPixels& operator=(const SharedPixels&) = delete;

  // Room for `bytes`, shared with the server; null when the server cannot share it. One block
  // at a time: the last one is released before the next is taken.
  void* allocate(std::size_t bytes);
  void release(void* block);

  // Puts these rectangles of `pixels`, a block of this object `surface` pixels large, at the
  // same place on the window; false, putting nothing, when the pixels lie elsewhere.
  bool show(const std::uint32_t* pixels, QSize surface, const std::vector<QRect>& rects);

 private:
  SharedPixels(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth);

  xcb_connection_t* connection_;
  std::uint32_t window_;
  std::uint8_t depth_;
  std::uint32_t gc_ = 0;
  std::uint32_t segment_ = 0;  // as the server knows it; 0 when none is attached
  void* block_ = nullptr;
};

}  // namespace desktop
