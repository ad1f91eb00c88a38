// The full step as a user sees it: 700 agents under rule 2, coloured by speed, no trail,
// pointing triangles, messages pumped after every agent and the frames reaching the X server
// of a full-HD display:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_display_step
//
// beside a naive port of the same step that draws every shape with QPainter into an image,
// shows what was drawn at the display's refresh rate, as the program does, and pumps with
// QCoreApplication::processEvents() after every agent. Both run the same simulation on the same
// world; they differ in drawing, in what a frame copies and in pumping.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPolygon>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include "render/canvas.h"
#include "render/draw.h"
#include "side_by_side.h"
#include "step_timing.h"
#include "sim/panel_view.h"
#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"
#include "sound/silent_midi_out.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/qt_colour.h"

namespace {

using swarm::world;


// The naive port's drawing surface: a full-screen window holding an image, drawn on with one
// QPainter kept open on it. A frame timer repaints the rectangle around everything drawn since
// the last frame.
class PainterCanvas : public QWidget, public swarm::Canvas {
 public:
  explicit PainterCanvas(QSize size)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
        image_(size, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(QRect(QPoint(0, 0), size));
    image_.fill(Qt::black);
    painter_.begin(&image_);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(16);
    connect(&frameTimer_, &QTimer::timeout, this, [this] {
      if (!drawn_.isEmpty()) update(drawn_);
      drawn_ = QRect();
    });
    frameTimer_.start();
  }

  void setPenColor(swarm::TColor color) override { pen_ = color; }
  swarm::TColor penColor() const override { return pen_; }
  void setPenWidth(int width) override { penWidth_ = width; }
  int penWidth() const override { return penWidth_; }
  void setBrushColor(swarm::TColor color) override { brush_ = color; }
  swarm::TColor brushColor() const override { return brush_; }
  void setBrushStyle(swarm::BrushStyle style) override { style_ = style; }
  swarm::BrushStyle brushStyle() const override { return style_; }

  void polygon(const swarm::TPoint* points, int lastIndex) override {
    QPolygon polygon;
    for (int k = 0; k <= lastIndex; ++k) polygon << QPoint(points[k].x, points[k].y);
    usePenAndBrush();
    painter_.drawPolygon(polygon);
    markDrawn(polygon.boundingRect());
  }
  void moveTo(int x, int y) override { position_ = QPoint(x, y); }
  void lineTo(int x, int y) override {
    usePenAndBrush();
    painter_.drawLine(position_, QPoint(x, y));
    markDrawn(QRect(position_, QPoint(x, y)).normalized());
    position_ = QPoint(x, y);
  }
  void ellipse(int x1, int y1, int x2, int y2) override {
    usePenAndBrush();
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2, y2)));
    markDrawn(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized());
  }
  void refresh() override {
    painter_.fillRect(image_.rect(), Qt::black);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
  }

 private:
  void markDrawn(const QRect& shape) {
    drawn_ |= shape.adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_) & image_.rect();
  }

  void usePenAndBrush() {
    painter_.setPen(QPen(toQColor(pen_), penWidth_));
    painter_.setBrush(style_ == swarm::BrushStyle::Solid ? QBrush(toQColor(brush_)) : QBrush());
  }

  QImage image_;
  QPainter painter_;
  QTimer frameTimer_;
  QRect drawn_;
  swarm::TColor pen_ = 0;
  int penWidth_ = 1;
  swarm::TColor brush_ = 0xFFFFFF;
  swarm::BrushStyle style_ = swarm::BrushStyle::Solid;
  QPoint position_;
};

// The naive port's view of the window: the same control values as the program's, and a
// message pump that asks the window system after every agent.
class PumpingPanel : public swarm::PanelView {
 public:
  int trailMode() const override { return 0; }
  int colorMode() const override { return 1; }
  int spaceMode() const override { return 1; }
  int depthPosition() const override { return 150; }
  swarm::ObstacleRect obstacle(int) const override { return {}; }
  void bringObstaclesToFront() override {}
  void setSimDelaySliderToMaximum() override {}
  bool processMessages() override {
    QCoreApplication::processEvents();
    return true;
  }
  void sleepMilliseconds(int) override {}
};

PainterCanvas* painterCanvas = nullptr;
PumpingPanel pumpingPanel;

// Shows `window` alone on the display and waits until the X server has it on the screen.
void showAlone(QWidget* window) {
  for (QWidget* other : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(painterCanvas)})
    if (other != window) other->hide();
  window->show();
  window->raise();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 3000 && !(window->windowHandle() && window->windowHandle()->isExposed()))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
}



void programStep(benchmark::State& state) {
  Form1->RadioGroupTrail->setItemIndex(0);
  Form1->RadioGroupColor->setItemIndex(1);
  Form1->RadioGroupSpace->setItemIndex(1);
  swarm::host = {&Form1->PaintBox1->canvas(), static_cast<swarm::PanelView*>(Form1)};
  showAlone(Form1);
  bench::prepareStepWorld();  // the same world for both
  bench::timeSteps(state);
  state.SetLabel("the program's window");
}

void naivePainterStep(benchmark::State& state) {
  swarm::host = {painterCanvas, &pumpingPanel};
  showAlone(painterCanvas);
  bench::prepareStepWorld();  // the same world for both
  bench::timeSteps(state);
  state.SetLabel("QPainter, processEvents after every agent");
}

BENCHMARK(programStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(naivePainterStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_display_step: needs an X display; run it under xvfb-run\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  TForm1 window(std::make_unique<swarm::SilentMidiOut>());
  PainterCanvas naive(window.size());
  painterCanvas = &naive;
  // Wall time: the X server's share of showing the frames counts, on its own core.
  bench::SideBySideReporter reporter(bench::TimeKind::Real,
                                     "Full step on the display beside the naive QPainter port",
                                     {{"rule 2 step", "programStep/real_time", "naivePainterStep/real_time"}});
  const int status = bench::runSideBySide(argc, argv, 7, reporter);
  swarm::host = {};
  return status;
}
