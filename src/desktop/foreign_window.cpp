/*
 * Follows another client's X11 window over the toolkit's own xcb connection. open() selects the
 * window's structure events and reads its size, and the object it returns hooks itself into the
 * event dispatcher. From then on nativeEventFilter sees the configure and destroy events, and
 * updates the stored size or the gone flag before it calls the matching callback.
 */
#include "desktop/foreign_window.h"

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

#include "desktop/shown_text.h"

namespace desktop {
namespace {

// Null when there is no application object or it does not run on X11. The connection stays the
// toolkit's, so nothing here closes it.
xcb_connection_t* applicationConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

QString hex(std::uint32_t id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

}  // namespace

std::uint32_t parseWindowId(const QString& text) {
  const bool isHex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const QString digits = isHex ? text.mid(2) : text;
  // The number conversion alone would also take surrounding spaces or a plus sign, so each
  // character is checked as well.
  const bool plain = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [isHex](QChar c) {
    return (c >= u'0' && c <= u'9') ||
           (isHex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
  });
  bool ok = false;
  const qulonglong id = digits.toULongLong(&ok, isHex ? 16 : 10);
  // "0x1F" gives 31, while "0x100000000" needs more than 32 bits and gives 0, as does a plain "0".
  if (!plain || !ok || id > 0xFFFFFFFFull) return 0;
  return static_cast<std::uint32_t>(id);
}

std::variant<std::uint32_t, QString> screenSaverWindowId() {
  xcb_connection_t* connection = applicationConnection();
  if (!connection) return QStringLiteral("--root needs an X11 display.");
  const QByteArray named = qgetenv("XSCREENSAVER_WINDOW");
  // Null means the variable is unset; one that is set but empty goes on and is refused as an ID.
  if (named.isNull())
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t id = parseWindowId(QString::fromLocal8Bit(named));
  if (id == 0)
    return QStringLiteral("XSCREENSAVER_WINDOW holds '%1', not an X11 window ID.")
        .arg(escapedForOneLine(QString::fromLocal8Bit(named), 40));
  return id;
}

std::variant<std::unique_ptr<ForeignWindow>, QString> ForeignWindow::open(std::uint32_t id) {
  xcb_connection_t* connection = applicationConnection();
  if (!connection) return QStringLiteral("drawing into another window needs an X11 display.");
  // Structure events first, then the geometry: a resize between the two is then never missed.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // The checked form waits for the server's verdict, so a bad ID is answered here and not as an
  // error in the event loop.
  xcb_generic_error_t* refused = xcb_request_check(
      connection, xcb_change_window_attributes_checked(connection, id, XCB_CW_EVENT_MASK, &mask));
  xcb_generic_error_t* unknown = nullptr;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), &unknown);
  const bool usable = !refused && !unknown && geometry;
  const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
  // xcb allocates replies and errors with malloc and leaves them to the caller; the size is
  // already copied, and free accepts null.
  std::free(refused);
  std::free(unknown);
  std::free(geometry);
  if (!usable) return QStringLiteral("there is no X11 window %1 (%2).").arg(hex(id)).arg(id);
  return std::unique_ptr<ForeignWindow>(new ForeignWindow(connection, id, size));
}

ForeignWindow::ForeignWindow(xcb_connection_t* connection, std::uint32_t id, QSize size)
    : connection_(connection), id_(id), size_(size) {
  QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
}

ForeignWindow::~ForeignWindow() {
  // The dispatcher can already be gone when this object outlives the application.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    dispatcher->removeNativeEventFilter(this);
}

// Only this window's own configure and destroy events are taken; everything else, and these
// too, go on to the toolkit as usual.
bool ForeignWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  // The server may give a destroyed window's ID to a new window, so nothing is taken after the
  // end.
  if (gone_ || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by a client: 0x96 and 0x16 are both a configure event.
  switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      if (configure->window != id_) break;
      const QSize size(configure->width, configure->height);
      // Moving a window also sends this event, as does a resize that open() already saw in the
      // geometry; neither is reported.
      if (size == size_) break;
      size_ = size;
      if (resized_) resized_(size);
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (destroy->window != id_) break;
      // Set before the callback, so that destroyed() is already true inside it.
      gone_ = true;
      if (destroyed_) destroyed_();
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace desktop
