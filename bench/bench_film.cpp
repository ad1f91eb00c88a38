// What making a film costs, on one machine in one run:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_film [seconds]
//
// 1. The offline render of the real program (--render) at 1920x1080, 60 fps and at 3840x2160,
//    30 fps, from the start settings: its speed as a multiple of real time, the frames kept and
//    the bitrate.
// 2. The live window, full screen on the display, running the swarm: its step rate alone, with
//    Record Video on (and the share of frames it dropped), and beside a screen recorder of the
//    kind a user would use today (FFmpeg grabbing the X display into H.264 at its fastest
//    preset): the step rate left to the swarm and the unique frames the recorder kept.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "sim/random.h"
#include "sim/step.h"
#include "sim/world.h"
#include "sound/silent_midi_out.h"
#include "ui/main_window.h"
#include "ui/keep/kept_files.h"
#include "ui/keep/video_recording.h"

namespace {

using swarm::world;

QString program() {
  return QDir(QCoreApplication::applicationDirPath()).filePath("../src/vantrell");
}

// Runs a command to its end and returns what it printed on standard output.
QByteArray output(const QString& command, const QStringList& arguments) {
  QProcess process;
  process.start(command, arguments);
  process.waitForFinished(-1);
  return process.readAllStandardOutput();
}

long long packetCount(const QString& film) {
  return output("ffprobe", {"-v", "error", "-select_streams", "v:0", "-count_packets",
                            "-show_entries", "stream=nb_read_packets", "-of",
                            "default=nw=1:nk=1", film})
      .trimmed()
      .toLongLong();
}

// Frames that differ from the one before, decoded.
long long uniqueFrames(const QString& film) {
  const QList<QByteArray> lines =
      output("ffmpeg", {"-v", "error", "-i", film, "-map", "0:v", "-f", "framemd5", "-"}).split('\n');
  long long unique = 0;
  QByteArray previous;
  for (const QByteArray& line : lines) {
    if (line.startsWith('#') || line.isEmpty()) continue;
    const QByteArray digest = line.split(',').last().trimmed();
    if (digest != previous) ++unique;
    previous = digest;
  }
  return unique;
}

void offlineRender(const QTemporaryDir& dir, const char* size, int fps, double seconds) {
  const QString film = dir.filePath(QString("film-%1.mp4").arg(size));
  QProcess render;
  render.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  render.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer wall;
  wall.start();
  render.start(program(), {"--render", film, "--duration", QString::number(seconds), "--size",
                           size, "--fps", QString::number(fps), "--seed", "1"});
  render.waitForFinished(-1);
  const double elapsed = wall.nsecsElapsed() / 1e9;
  if (render.exitCode() != 0) {
    std::printf("  %-10s %3d fps: the render failed (status %d)\n", size, fps, render.exitCode());
    return;
  }
  const double megabits = QFileInfo(film).size() * 8.0 / 1e6 / seconds;
  std::printf("  %-10s %3d fps  %4.0f s of film in %5.1f s: %4.2fx real time, %lld of %lld frames, "
              "%5.1f Mbit/s\n",
              size, fps, seconds, elapsed, seconds / elapsed, packetCount(film),
              static_cast<long long>(seconds * fps), megabits);
}

// Runs the swarm in the window for `seconds` of wall time and returns its steps per second.
double runSwarm(double seconds) {
  const long long before = world.iteration;
  QTimer::singleShot(static_cast<int>(seconds * 1000), [] { world.stopped = true; });
  QElapsedTimer wall;
  wall.start();
  swarm::runLoop();
  return (world.iteration - before) / 2.0 / (wall.nsecsElapsed() / 1e9);
}

void live(const QTemporaryDir& dir, double seconds) {
  TForm1 window(std::make_unique<swarm::SilentMidiOut>());
  window.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  window.RadioGroupRules->setItemIndex(2);

  // The swarm alone is measured first and last, and their mean is the reference: the first
  // seconds of a fresh window are not its steadiest.
  const double aloneFirst = runSwarm(seconds);

  VideoRecording& video = window.keptFiles().video();
  video.setFolder([&dir] { return dir.filePath("Videos"); });
  video.start();
  const double recording = runSwarm(seconds);
  video.stop();
  video.waitUntilWritten();
  const long long frameSlots = static_cast<long long>(seconds * VideoRecording::FramesPerSecond);
  const long long dropped = video.lastDropped();

  const QString grab = dir.filePath("grab.mkv");
  QProcess recorder;
  recorder.start("ffmpeg", {"-v", "error", "-f", "x11grab", "-framerate", "60", "-video_size",
                            "1920x1080", "-i", qEnvironmentVariable("DISPLAY"), "-c:v", "libx264",
                            "-preset", "ultrafast", "-y", grab});
  recorder.waitForStarted();
  const double beside = runSwarm(seconds);
  recorder.write("q");
  recorder.closeWriteChannel();
  recorder.waitForFinished(-1);
  const double aloneLast = runSwarm(seconds);
  const double alone = (aloneFirst + aloneLast) / 2;
  std::printf("  the swarm alone                     %7.0f steps/s (%.1f first, %.1f last)\n", alone,
              aloneFirst, aloneLast);
  std::printf("  with Record Video                   %7.0f steps/s (%.0f %% of alone), %lld "
              "dropped of %lld frames (%.1f %%)\n",
              recording, 100.0 * recording / alone, dropped, frameSlots,
              100.0 * dropped / frameSlots);
  const long long kept = packetCount(grab), unique = uniqueFrames(grab);
  std::printf("  beside a screen recorder            %7.0f steps/s (%.0f %% of alone), it kept "
              "%lld of %lld frames, of which %lld unique (%lld repeated)\n",
              beside, 100.0 * beside / alone, kept, frameSlots, unique, kept - unique);
  window.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_film: needs an X display; run it under xvfb-run\n");
    return 1;
  }
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QTemporaryDir dir;

  std::printf("Offline render (--render, start settings, seed 1):\n");
  offlineRender(dir, "1920x1080", 60, seconds);
  offlineRender(dir, "3840x2160", 30, seconds);
  std::printf("Live window at 1920x1080, rule 2, %.0f s each:\n", seconds);
  live(dir, seconds);
  return 0;
}
