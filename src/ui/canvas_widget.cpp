#include "ui/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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

// The window's device pixel ratio, once it has one: the surface is drawn at the display's own
// pixels, so that a monitor at 150 % or 200 % shows every edge as sharp as it can.
void CanvasWidget::resizeSurface(int width, int height) {
  const double scale = devicePixelRatioF();
  canvas_.resize(width, height, scale);
  image_ = QImage(reinterpret_cast<uchar*>(canvas_.pixels()), canvas_.width(), canvas_.height(),
                  canvas_.width() * 4, QImage::Format_RGB32);
  image_.setDevicePixelRatio(scale);
  setFixedSize(std::max(width, 1), std::max(height, 1));
  update();
}

bool CanvasWidget::surfaceMatches(QSize size) const {
  return size == this->size() && canvas_.scale() == devicePixelRatioF();
}

// The logical pixels that the changed device pixels lie in.
QRect CanvasWidget::logicalArea(const swarm::DirtyRect& dirty) const {
  const double scale = canvas_.scale();
  const int left = static_cast<int>(std::floor(dirty.left / scale));
  const int top = static_cast<int>(std::floor(dirty.top / scale));
  const int right = static_cast<int>(std::ceil(dirty.right / scale));
  const int bottom = static_cast<int>(std::ceil(dirty.bottom / scale));
  return QRect(left, top, right - left, bottom - top);
}

// Where the window's painting shows the tiles drawn on: the tiles themselves, where a tile is a
// whole number of logical pixels (at a scale of 1 or 2), else the one rectangle around them,
// for the tiles would overlap where a fractional scale splits a logical pixel between two.
QRegion CanvasWidget::logicalRegion(const std::vector<swarm::DirtyRect>& tiles) {
  const double tileInLogicalPixels = swarm::DirtyArea::TileSize / canvas_.scale();
  if (tileInLogicalPixels == std::floor(tileInLogicalPixels)) {
    drawnRects_.clear();
    for (const swarm::DirtyRect& tile : tiles) drawnRects_.push_back(logicalArea(tile));
    QRegion area;
    area.setRects(drawnRects_.data(), static_cast<int>(drawnRects_.size()));  // banded as asked
    return area;
  }
  swarm::DirtyRect around;
  for (const swarm::DirtyRect& tile : tiles) around = around.united(tile);
  return QRegion(logicalArea(around));
}

void CanvasWidget::presentThrough(std::unique_ptr<CanvasPresenter> presenter) {
  // The old pixels go back to the old presenter's memory before it goes.
  const std::unique_ptr<CanvasPresenter> old = std::exchange(presenter_, std::move(presenter));
  canvas_.setPixelMemory(presenter_.get());
  resizeSurface(width(), height());
}

// The tiles drawn on, straight from the surface's pixels, where a presenter can put them.
bool CanvasWidget::presentDirectly(const std::vector<swarm::DirtyRect>& tiles) {
  if (!presenter_) return false;
  drawnRects_.clear();
  for (const swarm::DirtyRect& tile : tiles)
    drawnRects_.emplace_back(tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top);
  return presenter_->show(canvas_.pixels(), QSize(canvas_.width(), canvas_.height()), drawnRects_);
}

void CanvasWidget::showDrawn(bool now) {
  canvas_.takeDirtyTiles(drawnTiles_);
  if (drawnTiles_.empty()) return;
  if (!presentDirectly(drawnTiles_)) {
    const QRegion drawn = logicalRegion(drawnTiles_);
    if (now)
      repaint(drawn);
    else
      update(drawn);
  }
  if (onFrameShown) onFrameShown();
}

void CanvasWidget::showDrawnArea() { showDrawn(false); }

void CanvasWidget::showDrawingNow() { showDrawn(true); }

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (copyStraight(painter, event->region())) return;
  const double scale = canvas_.scale();
  for (const QRect& area : event->region()) {
    const QRectF source(area.x() * scale, area.y() * scale, area.width() * scale,
                        area.height() * scale);
    painter.drawImage(QRectF(area), image_, source);
  }
}

// Copies the canvas's pixels row by row into the window's image, when it is one of the same
// layout. QPainter would copy them too, but where the panel makes the area to paint anything
// but a rectangle it converts the pixels on a pool of threads, and the window thread then waits
// on threads that a busy machine does not run at once: the first frame came tens of
// milliseconds late. Every canvas pixel is opaque, so it is the same in all three formats.
// On a scaled display both images are at device pixels, the canvas's at the window's ratio:
// the rows are copied as they are, and only as far as the window system asked for them, so
// that no pixel of the panel above is overwritten where a fractional scale splits one.
bool CanvasWidget::copyStraight(QPainter& painter, const QRegion& region) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return false;
  auto* window = static_cast<QImage*>(device);
  const QTransform& toWindow = painter.deviceTransform();
  const bool sameLayout = window->format() == QImage::Format_RGB32 ||
                          window->format() == QImage::Format_ARGB32 ||
                          window->format() == QImage::Format_ARGB32_Premultiplied;
  const double scale = canvas_.scale();
  if (!sameLayout || toWindow.type() > QTransform::TxScale || toWindow.m11() != scale ||
      toWindow.m22() != scale || window->devicePixelRatio() != scale)
    return false;
  const QPoint offset(qRound(toWindow.dx()), qRound(toWindow.dy()));
  // A new window image is fresh memory: the first frame would write most of its pages.
  if (window->constBits() != preparedWindowImage_) {
    swarm::prepareForWriting(const_cast<uchar*>(window->constBits()),
                             static_cast<std::size_t>(window->sizeInBytes()));
    preparedWindowImage_ = window->constBits();
  }
  // A frame's area and the clip are the same tiles, often hundreds of them: regions cross in
  // one sweep, where crossing rectangle with rectangle would cost their product.
  QRegion area = mappedOutward(region, toWindow) & window->rect();
  const QRegion allowed = engine->systemClip();
  if (!allowed.isEmpty()) area &= allowed;
  for (const QRect& onWindow : area) copyRows(*window, onWindow, offset);
  return true;
}

// The device pixels of the window's image that the logical area covers, each partly covered
// one too. Whole-numbered scales keep the area's bands as they are, so the rectangles make a
// region as they come; other scales may overlap them by a pixel, and they are joined.
QRegion CanvasWidget::mappedOutward(const QRegion& region, const QTransform& toWindow) {
  mappedRects_.clear();
  for (const QRect& area : region)
    mappedRects_.push_back(toWindow.mapRect(QRectF(area)).toAlignedRect());
  const auto whole = [](qreal v) { return v == std::floor(v); };
  QRegion mapped;
  if (whole(toWindow.m11()) && whole(toWindow.m22()) && whole(toWindow.dx()) &&
      whole(toWindow.dy())) {
    mapped.setRects(mappedRects_.data(), static_cast<int>(mappedRects_.size()));
  } else {
    for (const QRect& rect : mappedRects_) mapped += rect;
  }
  return mapped;
}

// The canvas's pixels under `onWindow`, a rectangle of the window's image that lies `offset`
// from the canvas's own.
void CanvasWidget::copyRows(QImage& window, const QRect& onWindow, QPoint offset) const {
  const QRect from = onWindow.translated(-offset) & image_.rect();
  if (from.isEmpty()) return;
  const std::size_t rowBytes = std::size_t(from.width()) * 4;
  // The images' rows by their addresses: asking an image for a row checks its sharing first.
  const qsizetype windowStride = window.bytesPerLine(), canvasStride = image_.bytesPerLine();
  uchar* to = window.bits() + (from.top() + offset.y()) * windowStride +
              std::size_t(from.left() + offset.x()) * 4;
  const uchar* source = image_.constBits() + from.top() * canvasStride + std::size_t(from.left()) * 4;
  for (int y = from.top(); y <= from.bottom(); ++y, to += windowStride, source += canvasStride)
    std::memcpy(to, source, rowBytes);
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
