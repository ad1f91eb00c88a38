// What Save Picture costs on a 1920 × 1080 canvas: the copy the window thread makes (the only
// time the swarm waits), and the PNG encoding and writing that run beside it. Two canvases:
// a few hundred agents on black, and a screen filled with trails.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ui/keep/picture_writer.h"

namespace {

QImage canvasWith(int triangles) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  QRandomGenerator random(42);
  for (int i = 0; i < triangles; ++i) {
    const QColor colour = QColor::fromHsv(random.bounded(360), 255, 255);
    painter.setPen(colour);
    painter.setBrush(colour);
    const int x = random.bounded(1920), y = random.bounded(1080);
    const QPoint corners[] = {{x, y}, {x + 8, y + 3}, {x + 2, y + 9}};
    painter.drawPolygon(corners, 3);
  }
  return image;
}

const int agentsOnBlack = 300;
const int screenOfTrails = 200000;

void copyOnTheWindowThread(benchmark::State& state) {
  const QImage canvas = canvasWith(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(canvas.copy());
}

void encodeAndWriteBeside(benchmark::State& state) {
  const QImage canvas = canvasWith(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  for (auto _ : state) {
    const PictureResult result = writePicture(canvas, folder.path(), QDateTime::currentDateTime());
    state.PauseTiming();
    QFile::remove(result.path);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(copyOnTheWindowThread)->Arg(agentsOnBlack)->Arg(screenOfTrails)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeAndWriteBeside)->Arg(agentsOnBlack)->Arg(screenOfTrails)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
