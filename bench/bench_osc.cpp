// What remote control costs the swarm, on the real window under Qt's offscreen platform: the
// step rate alone and while another program sends 1,000 OSC messages a second (goal: at least
// 95 % of the rate alone), and the time from a message's arrival to the first frame that shows
// it (goal: under one frame at 60 Hz, 16.7 ms).
//
//   bench_osc [seconds per rate measurement, 3] [latency trials, 200]

#include <QApplication>
#include <QSlider>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "sim/step.h"
#include "sim/world.h"
#include "step_timing.h"
#include "support/osc_peer.h"
#include "support/silent_midi_out.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/remote/remote_control.h"
#include "ui/remote/window_remote_commands.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::OscPeer;

constexpr int Rounds = 5;

double stepsPerSecond(double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  const auto start = Clock::now();
  long steps = 0;
  while (Clock::now() < end) {
    swarm::simulationStep();
    ++steps;
  }
  return steps / std::chrono::duration<double>(Clock::now() - start).count();
}

// Another program's fader: a setting that the window applies at once, every millisecond.
class Sender {
 public:
  explicit Sender(int port) {
    thread_ = std::thread([this, port] {
      OscPeer peer;
      peer.sendTo(port);
      auto next = Clock::now();
      for (int k = 0; !stop_; ++k) {
        peer.send({"/vantrell/sight_radius", {remote::OscArgument::integer(150 + k % 100)}});
        ++sent_;
        next += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(next);
      }
    });
  }
  ~Sender() {
    stop_ = true;
    thread_.join();
  }
  long sent() const { return sent_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0};
  std::thread thread_;
};

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * values.size()))];
}

// Each trial waits a while (a performer's message comes at any moment of a frame), sends a new
// agent size and steps the running swarm until a frame has been put on the screen after the
// slider took it. The moments are taken where they happen: the slider's change and the frame.
void measureLatency(TForm1& window, int trials) {
  std::optional<Clock::time_point> appliedAt, shownAt;
  const QMetaObject::Connection applied = QObject::connect(
      window.TrackBarSize, &QSlider::valueChanged, [&] { appliedAt = Clock::now(); });
  auto recording = window.PaintBox1->onFrameShown;
  window.PaintBox1->onFrameShown = [&] {
    if (appliedAt && !shownAt) shownAt = Clock::now();
    if (recording) recording();
  };
  OscPeer peer;
  peer.sendTo(window.remote().remoteControl()->port());
  std::mt19937 random(1);
  std::vector<double> toApplied, toFrame;
  for (int t = 0; t < trials; ++t) {
    const auto sendAt = Clock::now() + std::chrono::microseconds(random() % 33000);
    while (Clock::now() < sendAt) swarm::simulationStep();
    appliedAt.reset();
    shownAt.reset();
    const auto sent = Clock::now();
    peer.send({"/vantrell/agent_size", {remote::OscArgument::integer(2 + t % 20)}});
    while (!shownAt) swarm::simulationStep();
    toApplied.push_back(std::chrono::duration<double, std::milli>(*appliedAt - sent).count());
    toFrame.push_back(std::chrono::duration<double, std::milli>(*shownAt - sent).count());
  }
  QObject::disconnect(applied);
  window.PaintBox1->onFrameShown = recording;
  std::printf("%-36s %7.2f %7.2f %7.2f ms\n", "sent -> applied (median p95 max)",
              percentile(toApplied, 0.5), percentile(toApplied, 0.95), percentile(toApplied, 1.0));
  std::printf("%-36s %7.2f %7.2f %7.2f ms  (goal: under 16.7)\n",
              "sent -> first frame (median p95 max)", percentile(toFrame, 0.5),
              percentile(toFrame, 0.95), percentile(toFrame, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 3.0;
  const int trials = argc > 2 ? std::max(10, std::atoi(argv[2])) : 200;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  TForm1 window(std::make_unique<swarm::testing::SilentMidiOut>());
  window.show();
  QCoreApplication::processEvents();
  if (const auto refused = window.remote().listenOverOsc("127.0.0.1", 0)) {
    std::fprintf(stderr, "%s\n", qPrintable(*refused));
    return 1;
  }
  bench::prepareStepWorld();
  const swarm::World start = swarm::world;

  // Alone and with messages by turns, each from the same world: load from elsewhere on a shared
  // machine falls on both sides.
  std::vector<double> alone, flooded;
  long sent = 0;
  for (int round = 0; round < Rounds; ++round) {
    swarm::world = start;
    alone.push_back(stepsPerSecond(seconds));
    swarm::world = start;
    Sender sender(window.remote().remoteControl()->port());
    flooded.push_back(stepsPerSecond(seconds));
    sent += sender.sent();
  }
  const double aloneRate = percentile(alone, 0.5), floodedRate = percentile(flooded, 0.5);
  std::printf("700 agents, rule 2, %d rounds of %.0f s each way, medians\n", Rounds, seconds);
  std::printf("%-36s %7.1f steps/s\n", "alone", aloneRate);
  std::printf("%-36s %7.1f steps/s  %.1f %% of alone (goal: at least 95 %%), %.0f messages/s\n",
              "with 1,000 OSC messages a second", floodedRate, 100.0 * floodedRate / aloneRate,
              sent / (Rounds * seconds));
  measureLatency(window, trials);
  return 0;
}
