#include "desktop/shared_pixels.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace desktop {
namespace {

xcb_connection_t* applicationConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// Whether the server stores a pixel of this depth as 32 bits, low byte first.
bool storesDepthAs32Bits(const xcb_setup_t* setup, std::uint8_t depth) {
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) return formats.data->bits_per_pixel == 32;
  }
  return false;
}

// Whether the visual holds red, green and blue as a pixel of ours does: 0x00RRGGBB.
bool visualIsOurs(const xcb_setup_t* setup, xcb_visualid_t visual) {
  for (auto roots = xcb_setup_roots_iterator(setup); roots.rem; xcb_screen_next(&roots)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(roots.data); depths.rem;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
           xcb_visualtype_next(&visuals)) {
        const xcb_visualtype_t& v = *visuals.data;
        if (v.visual_id != visual) continue;
        return v._class == XCB_VISUAL_CLASS_TRUE_COLOR && v.red_mask == 0xFF0000 &&
               v.green_mask == 0x00FF00 && v.blue_mask == 0x0000FF;
      }
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<SharedPixels> SharedPixels::forWindow(std::uint32_t window) {
  xcb_connection_t* connection = applicationConnection();
  if (!connection) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!shm || !shm->present) return nullptr;
  const auto geometry =
      own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  const auto attributes = own(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr));
  if (!geometry || !attributes) return nullptr;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (geometry->depth != 24 || !storesDepthAs32Bits(setup, geometry->depth) ||
      !visualIsOurs(setup, attributes->visual))
    return nullptr;
  return std::unique_ptr<SharedPixels>(new SharedPixels(connection, window, geometry->depth));
}

SharedPixels::SharedPixels(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth)
    : connection_(connection), window_(window), depth_(depth) {
  gc_ = xcb_generate_id(connection_);
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

SharedPixels::~SharedPixels() {
  release(block_);
  xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
}

// The block is marked for removal as soon as the server holds it too, so that it goes with
// the last of the two to let go, however the program ends.
void* SharedPixels::allocate(std::size_t bytes) {
  if (block_ || bytes == 0) return nullptr;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* block = shmat(id, nullptr, 0);
  if (block == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  const xcb_shm_seg_t segment = xcb_generate_id(connection_);
  const auto error = own(xcb_request_check(
      connection_, xcb_shm_attach_checked(connection_, segment, static_cast<std::uint32_t>(id), 1)));
  shmctl(id, IPC_RMID, nullptr);
  if (error) {  // a server on another machine, or one that may not read the program's memory
    shmdt(block);
    return nullptr;
  }
  segment_ = segment;
  block_ = block;
  return block_;
}

// The server lets go of the block once it has put what it was asked to put before.
void SharedPixels::release(void* block) {
  if (!block || block != block_) return;
  xcb_shm_detach(connection_, segment_);
  xcb_flush(connection_);
  shmdt(block_);
  block_ = nullptr;
  segment_ = 0;
}

bool SharedPixels::show(const std::uint32_t* pixels, QSize surface,
                        const std::vector<QRect>& rects) {
  if (!block_ || pixels != block_) return false;
  for (const QRect& r : rects) {
    xcb_shm_put_image(connection_, window_, gc_, static_cast<std::uint16_t>(surface.width()),
                      static_cast<std::uint16_t>(surface.height()),
                      static_cast<std::uint16_t>(r.x()), static_cast<std::uint16_t>(r.y()),
                      static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height()),
                      static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()), depth_,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  }
  xcb_flush(connection_);
  return true;
}

}  // namespace desktop
