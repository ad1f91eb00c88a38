/*
 * Lets the canvas draw in shared pixel memory: the factory obtains that memory for a window, and
 * the presenter then owns it and forwards each call to it.
 */
#include "ui/shared_canvas_presenter.h"

#include "desktop/shared_pixels.h"

std::unique_ptr<SharedCanvasPresenter> SharedCanvasPresenter::forWindow(std::uint32_t window) {
  auto shared = desktop::SharedPixels::forWindow(window);
  if (!shared) return nullptr;
  return std::unique_ptr<SharedCanvasPresenter>(new SharedCanvasPresenter(std::move(shared)));
}

SharedCanvasPresenter::SharedCanvasPresenter(std::unique_ptr<desktop::SharedPixels> shared)
    : shared_(std::move(shared)) {}

// Defined here because the header only declares SharedPixels, which must be complete to be
// deleted.
SharedCanvasPresenter::~SharedCanvasPresenter() = default;

std::uint32_t* SharedCanvasPresenter::allocate(std::size_t count) {
  // The count is in pixels, the request in bytes: 1000 pixels take 4000.
  return static_cast<std::uint32_t*>(shared_->allocate(count * sizeof(std::uint32_t)));
}

void SharedCanvasPresenter::release(std::uint32_t* pixels) { shared_->release(pixels); }

bool SharedCanvasPresenter::show(const std::uint32_t* pixels, QSize surface,
                                 const std::vector<QRect>& rects) {
  return shared_->show(pixels, surface, rects);
}
