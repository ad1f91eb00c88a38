#pragma once

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "render/raster_canvas.h"

// What puts frames on the screen straight from the canvas's pixels, bypassing the window's own
// painting, in memory it lends them.
class CanvasPresenter : public swarm::PixelMemory {
 public:
  // Puts these rectangles of the surface's pixels, `surface` device pixels large, at the same
  // place on the screen; false when it cannot, and the window paints them instead.
  virtual bool show(const std::uint32_t* pixels, QSize surface, const std::vector<QRect>& rects) = 0;
};

// The drawing surface of the window. Agents are drawn straight into its persistent image;
// what reaches the screen is coalesced to the display's refresh rate, because the simulation
// draws agent by agent far faster than a monitor can show, and is only the tiles drawn on.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent);

  swarm::RasterCanvas& canvas() { return canvas_; }
  const QImage& image() const { return image_; }

  // Matches the surface to a new size in logical pixels, at the window's device pixel ratio;
  // wipes it.
  void resizeSurface(int width, int height);
  // Whether the surface is of this logical size at the window's device pixel ratio.
  bool surfaceMatches(QSize size) const;

  // Puts what has been drawn on the screen now, not at the next frame: before the program
  // sleeps, when no frame would come.
  void showDrawingNow();

  // Frames go through `presenter` from now on, or through the window's painting when null;
  // the surface's pixels move into the presenter's memory, wiped.
  void presentThrough(std::unique_ptr<CanvasPresenter> presenter);

  // A press with its shift value (see shiftState) and a move, in canvas pixels. The surface
  // tracks the pointer: moves arrive without a button held.
  std::function<void(std::uint16_t shift, int x, int y)> onMouseDown;
  std::function<void(int x, int y)> onMouseMove;
  // Its timeouts put what was drawn on the screen, and do nothing else.
  const QObject* frameTimer() const { return &frameTimer_; }
  // Told each time newly drawn pixels are put on the screen.
  std::function<void()> onFrameShown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void showDrawnArea();
  void showDrawn(bool now);
  bool presentDirectly(const std::vector<swarm::DirtyRect>& tiles);
  bool copyStraight(QPainter& painter, const QRegion& region);
  QRegion mappedOutward(const QRegion& region, const QTransform& toWindow);
  void copyRows(QImage& window, const QRect& onWindow, QPoint offset) const;
  QRect logicalArea(const swarm::DirtyRect& dirty) const;
  QRegion logicalRegion(const std::vector<swarm::DirtyRect>& tiles);
  void mouseDown(QMouseEvent* event, bool doubleClick);

  std::unique_ptr<CanvasPresenter> presenter_;  // before the canvas: it holds the pixels
  swarm::RasterCanvas canvas_;
  QImage image_;  // a view onto the canvas's pixels, not a copy, at their device pixel ratio
  QTimer frameTimer_;
  const uchar* preparedWindowImage_ = nullptr;  // the window image last made resident
  std::vector<swarm::DirtyRect> drawnTiles_;  // kept between frames: no allocation per frame
  std::vector<QRect> drawnRects_;
  std::vector<QRect> mappedRects_;
};
