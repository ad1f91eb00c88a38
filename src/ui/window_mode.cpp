#include "ui/window_mode.h"

#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "sim/world_size.h"
#include "ui/canvas_widget.h"

namespace {

// Where F11 leaves full screen when the program started in it.
constexpr QSize DefaultWindowSize(1280, 720);
constexpr QSize SmallestWindow(640, 480);

// The least move that puts the widget inside the area; one larger than the area keeps its
// top-left corner, where the panel can be grabbed, inside.
void moveInside(QWidget* widget, QSize area) {
  const QRect at = widget->geometry();
  const QPoint inside(std::max(0, std::min(at.x(), area.width() - at.width())),
                      std::max(0, std::min(at.y(), area.height() - at.height())));
  if (inside != at.topLeft()) widget->move(inside);
}

// Where a window of that size lies in the middle of the monitor's free area.
QPoint centredOn(const QScreen* screen, QSize size) {
  return screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
}

}  // namespace

WindowMode::WindowMode(QWidget& window, CanvasWidget& surface, std::vector<QWidget*> keptInside)
    : window_(window), surface_(surface), keptInside_(std::move(keptInside)) {}

QAction* WindowMode::addItemTo(QMenu& menu) {
  item_ = menu.addAction("Full Screen");
  item_->setObjectName("FullScreen1");
  item_->setCheckable(true);
  return item_;
}

// The window covers its whole monitor, taskbar area included; the world takes its size.
// A frameless window of the monitor's size is full screen only to some X11 window managers:
// asking for the full-screen state before the window is shown makes every X11 window manager
// and Wayland compositor put it over their panels and docks.
void WindowMode::coverScreen(QScreen* screen) {
  const QRect area = screen->geometry();
  window_.setScreen(screen);
  window_.setGeometry(area);
  window_.setWindowState(window_.windowState() | Qt::WindowFullScreen);
  item_->setChecked(true);
  startWorldAt(area.size());
}

// An ordinary window with the desktop's frame, in the middle of its monitor.
void WindowMode::openWindow(QScreen* screen, QSize size) {
  window_.setScreen(screen);
  window_.setMinimumSize(SmallestWindow);
  window_.resize(size);
  window_.move(centredOn(screen, size));
  windowedSize_ = size;
  startWorldAt(size);
  keepWidgetsInside(size);
}

void WindowMode::startWorldAt(QSize size) {
  surface_.resizeSurface(size.width(), size.height());
  swarm::placeWorld(size.width(), size.height());
}

// A film's window is never shown: the world and the surface take the film's size, at one
// device pixel to a pixel.
void WindowMode::takeFilmSize(QSize size) {
  window_.resize(size);
  startWorldAt(size);
}

// Leaving full screen gives the window its frame back, which the window system applies by
// making the window anew.
void WindowMode::toggleFullScreen() {
  if (window_.isFullScreen()) {
    window_.setMinimumSize(SmallestWindow);
    if (window_.windowFlags() & Qt::FramelessWindowHint)
      window_.setWindowFlag(Qt::FramelessWindowHint, false);
    window_.showNormal();
    const QSize size = windowedSize_.value_or(DefaultWindowSize);
    window_.resize(size);
    window_.move(centredOn(window_.screen(), size));
  } else {
    windowedSize_ = window_.size();
    window_.setMinimumSize(0, 0);  // a monitor may be smaller than the smallest window
    // As at a full-screen start, for every window manager.
    window_.setGeometry(window_.screen()->geometry());
    window_.showFullScreen();
  }
}

void WindowMode::showStateChanged() { item_->setChecked(window_.isFullScreen()); }

// Also when the window has moved to a monitor of another scale: the surface is then remade at
// that monitor's pixels.
void WindowMode::fitToWindow() {
  if (!window_.isVisible()) return;  // before the window is shown, its start sizes everything
  const QSize area = window_.size();
  if (surface_.surfaceMatches(area)) return;
  surface_.resizeSurface(area.width(), area.height());
  keepWidgetsInside(area);
  swarm::requestWorldSize(area.width(), area.height());
}

void WindowMode::keepWidgetsInside(QSize area) {
  for (QWidget* widget : keptInside_) moveInside(widget, area);
}
