#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

struct xcb_connection_t;

namespace desktop {

// An X11 window that belongs to another program (a screen saver's, or one named on the command
// line), watched on the application's own connection to the X server: its size as it changes,
// and its end. It asks the server for nothing but the window's geometry and its structure
// events, so another client's window is never changed.
class ForeignWindow : public QAbstractNativeEventFilter {
 public:
  // The window `id`, or the one line that says why it cannot be used (it does not exist, or the
  // application is not on X11).
  static std::variant<std::unique_ptr<ForeignWindow>, QString> open(std::uint32_t id);
  ~ForeignWindow() override;
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  std::uint32_t id() const { return id_; }
  QSize size() const { return size_; }

  // Told from the event loop when the window's size changes, and once when it is destroyed.
  void onResized(std::function<void(QSize)> resized) { resized_ = std::move(resized); }
  void onDestroyed(std::function<void()> destroyed) { destroyed_ = std::move(destroyed); }
  bool destroyed() const { return gone_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  ForeignWindow(xcb_connection_t* connection, std::uint32_t id, QSize size);

  xcb_connection_t* connection_;
  std::uint32_t id_;
  QSize size_;
  bool gone_ = false;
  std::function<void(QSize)> resized_;
  std::function<void()> destroyed_;
};

// The window a screen saver gives its display program: the one XSCREENSAVER_WINDOW names
// (decimal or 0x hexadecimal), or the root window of the default screen when it is unset; or
// the line that says why the variable cannot be used. Needs the application on X11.
std::variant<std::uint32_t, QString> screenSaverWindowId();

// Reads a window ID as screen savers write it: decimal, or hexadecimal after 0x; 0 for none.
std::uint32_t parseWindowId(const QString& text);

}  // namespace desktop
