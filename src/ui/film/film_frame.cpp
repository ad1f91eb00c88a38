/*
 * Paints each visible obstacle onto one shared copy of the canvas.
 */
#include "ui/film/film_frame.h"

#include <QPainter>

#include "ui/canvas_widget.h"
#include "ui/panel/panel_layout.h"

QImage filmFrame(const CanvasWidget& surface, const ControlPanel& panel) {
  const QImage& canvas = surface.image();
  QImage frame;
  for (ShapeWidget* shape : {panel.Shape1, panel.Shape2, panel.Shape3}) {
    if (shape->isHidden()) continue;
    if (frame.isNull()) frame = canvas.copy();
    QPainter painter(&frame);
    // Both positions count from the parent: a shape at x 130 over a surface at x 30 lands at x
    // 100.
    shape->render(&painter, shape->pos() - surface.pos(), QRegion(), QWidget::DrawChildren);
  }
  return frame.isNull() ? canvas : frame;
}
