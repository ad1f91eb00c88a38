#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "render/raster_canvas.h"

// The drawing surface of the window. Agents are drawn straight into its persistent image;
// what reaches the screen is coalesced to the display's refresh rate, because the simulation
// draws agent by agent far faster than a monitor can show.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent);

  swarm::RasterCanvas& canvas() { return canvas_; }
  const QImage& image() const { return image_; }

  // Matches the surface to a new size; wipes it.
  void resizeSurface(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showDrawnArea();
  bool copyStraight(QPainter& painter, const QRegion& region);

  swarm::RasterCanvas canvas_;
  QImage image_;  // a view onto the canvas's pixels, not a copy
  QTimer frameTimer_;
};
