#pragma once

#include <cstdint>
#include <memory>

#include "ui/canvas_widget.h"

namespace desktop {
class SharedPixels;
}

// The canvas drawn in memory the X server shares with the program, and its frames put on the
// window straight from there: no copy into the toolkit's image, no repaint of the window.
// Where the server shares no memory, there is none, and the window paints as ever.
class SharedCanvasPresenter : public CanvasPresenter {
 public:
  // For the X11 window `window`, whose top left corner the canvas's is.
  static std::unique_ptr<SharedCanvasPresenter> forWindow(std::uint32_t window);
  ~SharedCanvasPresenter() override;

  std::uint32_t* allocate(std::size_t count) override;
  void release(std::uint32_t* pixels) override;
  bool show(const std::uint32_t* pixels, QSize surface, const std::vector<QRect>& rects) override;

 private:
  explicit SharedCanvasPresenter(std::unique_ptr<desktop::SharedPixels> shared);

  std::unique_ptr<desktop::SharedPixels> shared_;
};
