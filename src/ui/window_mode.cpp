// Full screen or an ordinary window, and what follows a change of the window's size: the
// surface is wiped at the new size, the world takes it between two steps, and the panel and
// the obstacles are moved back inside where the window no longer holds them.

#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "sim/world_size.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"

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

// An ordinary window with the desktop's frame, in the middle of its monitor.
void TForm1::openWindow(QScreen* screen, QSize size) {
  setScreen(screen);
  setMinimumSize(SmallestWindow);
  resize(size);
  move(centredOn(screen, size));
  windowedSize_ = size;
  startWorldAt(size);
  keepWidgetsInside(size);
}

void TForm1::startWorldAt(QSize size) {
  PaintBox1->resizeSurface(size.width(), size.height());
  swarm::placeWorld(size.width(), size.height());
}

// A film's window is never shown: the world and the surface take the film's size, at one
// device pixel to a pixel.
void TForm1::takeFilmSize(QSize size) {
  resize(size);
  startWorldAt(size);
}

// Checked while the window is full screen, however it became so (see event()).
void TForm1::addFullScreenItem() {
  FullScreen1 = PopupMenu1->addAction("Full Screen");
  FullScreen1->setObjectName("FullScreen1");
  FullScreen1->setCheckable(true);
  connect(FullScreen1, &QAction::triggered, this, &TForm1::FullScreen1Click);
}

// As other programs do with F11. Leaving full screen gives the window its frame back, which
// the window system applies by making the window anew.
void TForm1::FullScreen1Click() {
  if (isFullScreen()) {
    setMinimumSize(SmallestWindow);
    if (windowFlags() & Qt::FramelessWindowHint) setWindowFlag(Qt::FramelessWindowHint, false);
    showNormal();
    const QSize size = windowedSize_.value_or(DefaultWindowSize);
    resize(size);
    move(centredOn(screen(), size));
  } else {
    windowedSize_ = size();
    setMinimumSize(0, 0);  // a monitor may be smaller than the smallest window
    setGeometry(screen()->geometry());  // as at a full-screen start, for every window manager
    showFullScreen();
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitToWindow();
}

// Also when the window has moved to a monitor of another scale: the surface is then remade at
// that monitor's pixels.
void TForm1::fitToWindow() {
  if (!isVisible()) return;  // before the window is shown, its start sizes everything itself
  const QSize area = size();
  if (PaintBox1->surfaceMatches(area)) return;
  PaintBox1->resizeSurface(area.width(), area.height());
  keepWidgetsInside(area);
  swarm::requestWorldSize(area.width(), area.height());
}

// The panel, and the obstacles where the swarm meets them.
void TForm1::keepWidgetsInside(QSize area) {
  for (QWidget* widget : {static_cast<QWidget*>(GroupBoxControls), static_cast<QWidget*>(Shape1),
                          static_cast<QWidget*>(Shape2), static_cast<QWidget*>(Shape3)})
    moveInside(widget, area);
}
