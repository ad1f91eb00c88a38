#include "ui/film/film_frame.h"

#include <QPainter>

#include "ui/canvas_widget.h"
#include "ui/main_window.h"

QImage filmFrame(TForm1& window) {
  const QImage& canvas = window.PaintBox1->image();
  QImage frame;
  for (ShapeWidget* shape : {window.Shape1, window.Shape2, window.Shape3}) {
    if (shape->isHidden()) continue;
    if (frame.isNull()) frame = canvas.copy();
    QPainter painter(&frame);
    shape->render(&painter, shape->pos() - window.PaintBox1->pos(), QRegion(),
                  QWidget::DrawChildren);
  }
  return frame.isNull() ? canvas : frame;
}
