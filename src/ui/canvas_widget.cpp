#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <cstring>

#include "render/pixel_buffer.h"
#include "ui/shift_state.h"

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  resizeSurface(1, 1);
  const QScreen* screen = parent && parent->screen() ? parent->screen() : nullptr;
  const double hz = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
  frameTimer_.setParent(this);
  frameTimer_.setObjectName("frameTimer");
  frameTimer_.setTimerType(Qt::PreciseTimer);
  frameTimer_.setInterval(static_cast<int>(1000.0 / hz));
  connect(&frameTimer_, &QTimer::timeout, this, &CanvasWidget::showDrawnArea);
  frameTimer_.start();
}

void CanvasWidget::resizeSurface(int width, int height) {
  canvas_.resize(width, height);
  image_ = QImage(reinterpret_cast<uchar*>(canvas_.pixels()), canvas_.width(), canvas_.height(),
                  canvas_.width() * 4, QImage::Format_RGB32);
  setFixedSize(canvas_.width(), canvas_.height());
  update();
}

namespace {
QRect toRect(const swarm::DirtyRect& dirty) {
  return QRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
}
}  // namespace

void CanvasWidget::showDrawnArea() {
  const swarm::DirtyRect dirty = canvas_.takeDirty();
  if (dirty.empty()) return;
  update(toRect(dirty));
  if (onFrameShown) onFrameShown();
}

void CanvasWidget::showDrawingNow() {
  const swarm::DirtyRect dirty = canvas_.takeDirty();
  if (dirty.empty()) return;
  repaint(toRect(dirty));
  if (onFrameShown) onFrameShown();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (copyStraight(painter, event->region())) return;
  for (const QRect& area : event->region()) painter.drawImage(area, image_, area);
}

// Copies the canvas's pixels row by row into the window's image, when it is one of the same
// layout. QPainter would copy them too, but where the panel makes the area to paint anything
// but a rectangle it converts the pixels on a pool of threads, and the window thread then waits
// on threads that a busy machine does not run at once: the first frame came tens of
// milliseconds late. Every canvas pixel is opaque, so it is the same in all three formats.
bool CanvasWidget::copyStraight(QPainter& painter, const QRegion& region) {
  QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return false;
  auto* window = static_cast<QImage*>(device);
  const QTransform& toWindow = painter.deviceTransform();
  const bool sameLayout = window->format() == QImage::Format_RGB32 ||
                          window->format() == QImage::Format_ARGB32 ||
                          window->format() == QImage::Format_ARGB32_Premultiplied;
  if (!sameLayout || toWindow.type() > QTransform::TxTranslate || window->devicePixelRatio() != 1.0)
    return false;
  const QPoint offset(qRound(toWindow.dx()), qRound(toWindow.dy()));
  // A new window image is fresh memory: the first frame would write most of its pages.
  if (window->constBits() != preparedWindowImage_) {
    swarm::prepareForWriting(const_cast<uchar*>(window->constBits()),
                             static_cast<std::size_t>(window->sizeInBytes()));
    preparedWindowImage_ = window->constBits();
  }
  for (const QRect& area : region) {
    const QRect from = area & image_.rect() & window->rect().translated(-offset);
    const std::size_t rowBytes = std::size_t(from.width()) * 4;
    for (int y = from.top(); y <= from.bottom(); ++y) {
      std::memcpy(window->scanLine(y + offset.y()) + std::size_t(from.left() + offset.x()) * 4,
                  image_.constScanLine(y) + std::size_t(from.left()) * 4, rowBytes);
    }
  }
  return true;
}

// Only the three buttons of the shift state press on the canvas; side buttons do nothing.
void CanvasWidget::mouseDown(QMouseEvent* event, bool doubleClick) {
  constexpr Qt::MouseButtons canvasButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
  if (!onMouseDown || !(canvasButtons & event->button())) return;
  const QPoint at = event->position().toPoint();
  onMouseDown(shiftState(event->modifiers(), event->button(), event->buttons(), doubleClick),
              at.x(), at.y());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) { mouseDown(event, false); }

// The second press of a double click comes as this event instead of a press.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) { mouseDown(event, true); }

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onMouseMove) onMouseMove(at.x(), at.y());
}
