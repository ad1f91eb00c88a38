#include "ui/canvas_widget.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScreen>

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent), canvas_(1, 1) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  resizeSurface(1, 1);
  const QScreen* screen = parent && parent->screen() ? parent->screen() : nullptr;
  const double hz = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : 60.0;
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

void CanvasWidget::showDrawnArea() {
  const swarm::DirtyRect dirty = canvas_.takeDirty();
  if (!dirty.empty()) update(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area, image_, area);
}
