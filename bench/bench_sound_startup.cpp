// Start-up and close of the synthesiser device, median of 5: how long the caller (the window's
// constructor) is held by opening it and sending the start-up program change, how long until
// the SoundFont is in and the audio output tried, and how long close takes. Without an audio
// driver (the buffer-render path), with no audio server, with a private PulseAudio server on a
// null sink (when the pulseaudio package is there) and with a server that never answers.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "null_sink_server.h"
#include "sound/fluid_synth_out.h"
#include "sound/midi_voices.h"
#include "support/unanswering_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 5;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Run {
  double callerMs;
  std::optional<double> readyMs;  // none when the audio server never answers
  double closeMs;
};

// For a server that never answers: made before each open, and awaited until the device is
// known to wait on it.
struct HungServer {
  std::function<void()> make;
  std::function<bool()> awaitClient;
};

Run startAndClose(const swarm::FluidSynthOptions& options, const HungServer* hung) {
  if (hung) hung->make();
  swarm::FluidSynthOut synth(options);
  const auto start = Clock::now();
  synth.open(0);
  synth.shortMessage(swarm::programChangeWord(10));
  Run run{msSince(start), std::nullopt, 0};
  if (hung) {
    hung->awaitClient();
  } else {
    synth.waitUntilLoaded();
    run.readyMs = msSince(start);
  }
  const auto closing = Clock::now();
  synth.close();
  run.closeMs = msSince(closing);
  return run;
}

void printRow(const char* what, const swarm::FluidSynthOptions& options,
              const HungServer* hung = nullptr) {
  std::vector<double> caller, ready, close;
  for (int i = 0; i < Runs; ++i) {
    const Run run = startAndClose(options, hung);
    caller.push_back(run.callerMs);
    if (run.readyMs) ready.push_back(*run.readyMs);
    close.push_back(run.closeMs);
  }
  char readyText[32] = "never";
  if (!ready.empty()) std::snprintf(readyText, sizeof readyText, "%.1f", median(ready));
  std::printf("%-34s %12.3f %14s %12.1f\n", what, median(caller), readyText, median(close));
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::printf("Synthesiser device start-up and close, median of %d, milliseconds\n", Runs);
  std::printf("%-34s %12s %14s %12s\n", "audio output", "caller held", "ready", "close");

  swarm::FluidSynthOptions bufferRender;
  bufferRender.audioDrivers.clear();
  printRow("none: buffer render, no driver", bufferRender);

  swarm::FluidSynthOptions system;  // the program's own: pipewire, pulseaudio, alsa
  ::setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
  printRow("no audio server (all drivers fail)", system);

  {
    NullSinkServer server;
    if (server.available()) {
      ::setenv("PULSE_SERVER", server.address().c_str(), 1);
      printRow("PulseAudio, null sink", system);
    } else {
      std::printf("%-34s (not measured: the pulseaudio package is not installed)\n",
                  "PulseAudio, null sink");
    }
  }

  // A fresh hung server for each run; each run's thread is left behind and finishes once its
  // server hangs up.
  std::vector<std::unique_ptr<swarm::testing::UnansweringServer>> servers;
  const HungServer hung{
      [&] {
        servers.push_back(std::make_unique<swarm::testing::UnansweringServer>());
        ::setenv("PULSE_SERVER", servers.back()->address().c_str(), 1);
      },
      [&] { return servers.back()->awaitClient(std::chrono::seconds(20)); }};
  printRow("server that never answers", system, &hung);
  return 0;
}
