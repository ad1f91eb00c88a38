// What making a film costs: frames drawn like the program's (a few hundred agents moving on
// black, or agents drawn over a screen already full of their trails) are encoded with their
// melody, as the offline render does, at 1920 x 1080 / 60 fps and 3840 x 2160 / 30 fps. Prints
// the frames encoded a second (the drawing on the calling thread stands for the simulation),
// how that compares with the film's own pace, the processor time a second of film takes (all
// threads), and the bitrate of the file.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <vector>

#include "media/film_writer.h"
#include "sound/midi_voices.h"

namespace {

enum Content { AgentsOnBlack, OverTrails };

constexpr int Agents = 300;
constexpr int TrailTriangles = 200000;
constexpr int SecondsOfFilm = 4;

struct Agent {
  QPointF at, step;
  QColor colour;
};

std::vector<Agent> agentsIn(QSize size) {
  QRandomGenerator random(42);
  std::vector<Agent> agents(Agents);
  for (Agent& agent : agents) {
    agent.at = {random.bounded(size.width()) * 1.0, random.bounded(size.height()) * 1.0};
    agent.step = {random.bounded(7) - 3.0, random.bounded(7) - 3.0};
    agent.colour = QColor::fromHsv(random.bounded(360), 255, 255);
  }
  return agents;
}

void drawTriangle(QPainter& painter, QPointF at, const QColor& colour) {
  painter.setPen(colour);
  painter.setBrush(colour);
  const QPointF corners[] = {at, at + QPointF(8, 3), at + QPointF(2, 9)};
  painter.drawPolygon(corners, 3);
}

// A screen the agents have crossed many times over.
void fillWithTrails(QImage& canvas) {
  QPainter painter(&canvas);
  QRandomGenerator random(7);
  for (int i = 0; i < TrailTriangles; ++i)
    drawTriangle(painter, QPointF(random.bounded(canvas.width()), random.bounded(canvas.height())),
                 QColor::fromHsv(random.bounded(360), 255, 255));
}

// Moves every agent one step and draws it: on black, or over what is there.
void drawStep(QImage& canvas, std::vector<Agent>& agents, Content content) {
  if (content == AgentsOnBlack) canvas.fill(Qt::black);
  QPainter painter(&canvas);
  for (Agent& agent : agents) {
    agent.at += agent.step;
    agent.at.rx() = std::fmod(agent.at.x() + canvas.width(), canvas.width());
    agent.at.ry() = std::fmod(agent.at.y() + canvas.height(), canvas.height());
    drawTriangle(painter, agent.at, agent.colour);
  }
}

// Processor time of every thread of the process: on a machine shared with other work this
// says more than the time on the clock. Two cores give two seconds of it a second.
double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void encodeFilm(benchmark::State& state) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int fps = static_cast<int>(state.range(2));
  const auto content = static_cast<Content>(state.range(3));
  const char* extension = state.range(4) ? ".webm" : ".mp4";
  const int frames = fps * SecondsOfFilm;
  QTemporaryDir folder;
  std::int64_t bytes = 0;
  const double processorAtStart = processorSeconds();
  for (auto _ : state) {
    media::FilmPlan plan;
    plan.path = folder.filePath(QStringLiteral("film") + extension);
    plan.width = size.width();
    plan.height = size.height();
    plan.fps = fps;
    auto opened = media::FilmWriter::open(plan);
    if (auto* problem = std::get_if<QString>(&opened)) {
      state.SkipWithError(problem->toStdString().c_str());
      return;
    }
    auto& writer = *std::get<std::unique_ptr<media::FilmWriter>>(opened);
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    if (content == OverTrails) fillWithTrails(canvas);
    std::vector<Agent> agents = agentsIn(size);
    writer.addNote(0, swarm::programChangeWord(10));
    for (int frame = 0; frame < frames; ++frame) {
      if (frame % (fps / 4) == 0) writer.addNote(frame * 1'000'000LL / fps, swarm::noteOnWord(57 + frame % 24));
      drawStep(canvas, agents, content);
      writer.addFrame(canvas, frame);
    }
    if (const auto problem = writer.finish()) state.SkipWithError(problem->toStdString().c_str());
    bytes = QFileInfo(plan.path).size();
  }
  const double filmFrames = static_cast<double>(frames) * static_cast<double>(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(filmFrames, benchmark::Counter::kIsRate);
  state.counters["x real time"] = benchmark::Counter(filmFrames / fps, benchmark::Counter::kIsRate);
  // At most 2 for real time on two cores, drawing included; at most 4 for half of it.
  state.counters["cpu s per film s"] = (processorSeconds() - processorAtStart) / (filmFrames / fps);
  state.counters["Mbit/s"] = static_cast<double>(bytes) * 8 / SecondsOfFilm / 1e6;
}

void sizesAndContents(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"w", "h", "fps", "trails", "webm"});
  for (int webm : {0, 1})
    for (int content : {AgentsOnBlack, OverTrails}) {
      benchmark->Args({1920, 1080, 60, content, webm});
      benchmark->Args({3840, 2160, 30, content, webm});
    }
}

}  // namespace

BENCHMARK(encodeFilm)->Apply(sizesAndContents)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
