// CPU taken by the synthesiser device while the swarm stands still, over 20 s: as it was before
// (FluidSynth's 64-frame audio periods, rendering for good), with the device's larger periods,
// and with them and the output resting after silence; with a private PulseAudio server on a
// null sink (when the pulseaudio package is there) and with no audio server at all. The
// server's own CPU is shown apart. The last row plays the window's voices themselves over a
// short run with the start instruments, then stops the swarm while the beats go on.

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "null_sink_server.h"
#include "sim/run_state.h"
#include "sim/world.h"
#include "sound/fluid_synth_out.h"
#include "sound/midi_voices.h"

namespace {

using namespace std::chrono;
constexpr auto Measured = seconds(20);

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// utime + stime of another process, from /proc/<pid>/stat.
double otherCpuSeconds(pid_t pid) {
  if (pid <= 0) return 0;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

constexpr auto Beat = milliseconds(200);  // five beats a second, as at start

struct Notes {
  const char* what;
  std::vector<std::uint32_t> words;
  seconds settle;  // before the measured span
  bool voices = false;  // played by the voices over a short run instead of the words
};

// The window's start-up program change and its first beat with both notes left held, then
// nothing, as the voices played before they sent note-offs. Music Box, voice 1's program at
// start, sustains for as long as no note-off comes: it never falls silent. Struck instruments
// die away within about 10 s; they are measured from 15 s on, when no note sounds any more.
const Notes notesSinceStart[] = {
    {"Music Box + E.Piano held",
     {swarm::programChangeWord(10), swarm::programChangeWord(10), swarm::noteOnWord(57),
      swarm::programChangeWord(4), swarm::noteOnWord(69)},
     seconds(1)},
    {"Glockenspiel + E.Piano, 15 s on",
     {swarm::programChangeWord(10), swarm::programChangeWord(9), swarm::noteOnWord(57),
      swarm::programChangeWord(4), swarm::noteOnWord(69)},
     seconds(15)},
};

// Measured from 5 s after the stop: the notes' release, their reverb and the 2 s of silence
// before the output rests are over by then.
const Notes voicesAfterRun{"voices, 5 s run, 5 s after Stop", {}, seconds(5), true};

// Sleeps for the span, beating all the while as the window's sound timer does.
void beatFor(swarm::MidiVoices& voices, milliseconds span) {
  for (auto left = span; left > milliseconds(0); left -= Beat) {
    std::this_thread::sleep_for(Beat);
    voices.beat(swarm::world);
  }
}

// Both voiced agents turn a little at every beat while the swarm runs: a new note each time.
void runBriefly(swarm::MidiVoices& voices) {
  swarm::RunningScope moving;
  for (int beat = 0; beat < 25; ++beat) {
    for (int who : {swarm::world.voicedAgent1, swarm::world.voicedAgent2}) {
      const double turn = 0.4 * beat + who;
      swarm::world.agents[who].dx = std::cos(turn);
      swarm::world.agents[who].dy = std::sin(turn);
    }
    std::this_thread::sleep_for(Beat);
    voices.beat(swarm::world);
  }
}

struct Figure {
  double program = 0;  // percent of one core
  double server = 0;
  bool rested = false;
  bool audio = false;
};

struct Setting {
  int periodFrames;
  int periods;
  milliseconds silenceBeforeRest;
};

const Setting asBefore{64, 16, milliseconds(0)};
const Setting largerPeriods{1024, 2, milliseconds(0)};
const Setting resting{1024, 2, milliseconds(2000)};

Figure idle(const Notes& notes, const Setting& setting, pid_t server) {
  swarm::FluidSynthOptions options;
  options.audioPeriodFrames = setting.periodFrames;
  options.audioPeriods = setting.periods;
  options.silenceBeforeRest = setting.silenceBeforeRest;
  swarm::FluidSynthOut synth(options);
  swarm::MidiVoices voices(synth, nullptr);
  if (notes.voices) {
    swarm::world = swarm::World{};
    voices.startUp(swarm::world);
    synth.waitUntilLoaded();
    runBriefly(voices);
    beatFor(voices, notes.settle);
  } else {
    synth.open(0);
    for (std::uint32_t word : notes.words) synth.shortMessage(word);
    synth.waitUntilLoaded();
    std::this_thread::sleep_for(notes.settle);
  }

  const double programBefore = processCpuSeconds(), serverBefore = otherCpuSeconds(server);
  if (notes.voices)
    beatFor(voices, Measured);
  else
    std::this_thread::sleep_for(Measured);
  const double span = duration<double>(Measured).count();
  Figure figure{100 * (processCpuSeconds() - programBefore) / span,
                100 * (otherCpuSeconds(server) - serverBefore) / span, synth.isResting(),
                synth.hasAudioOutput()};
  synth.close();
  return figure;
}

void printFigure(const Figure& figure) {
  std::printf(" %6.2f (%5.2f)", figure.program, figure.server);
}

void printRow(const char* server, const Notes& notes, pid_t serverPid) {
  std::printf("%-22s %-32s", server, notes.what);
  std::fflush(stdout);
  for (const Setting* setting : {&asBefore, &largerPeriods, &resting}) {
    const Figure figure = idle(notes, *setting, serverPid);
    printFigure(figure);
    std::fflush(stdout);
    if (setting == &resting)
      std::printf("%s\n", !figure.audio ? "  no output" : figure.rested ? "" : "  never silent");
  }
}

}  // namespace

int main() {
  std::printf("Idle CPU over %lld s with the swarm stopped, in %% of one core: program (server)\n",
              static_cast<long long>(Measured.count()));
  std::printf("%-22s %-32s %15s %15s %15s\n", "audio server", "notes since start", "as before",
              "1024 x 2 frames", "and resting");
  {
    NullSinkServer server;
    if (server.available()) {
      ::setenv("PULSE_SERVER", server.address().c_str(), 1);
      for (const Notes& notes : notesSinceStart)
        printRow("PulseAudio, null sink", notes, server.pid());
      printRow("PulseAudio, null sink", voicesAfterRun, server.pid());
    } else {
      std::printf("%-22s (not measured: the pulseaudio package is not installed)\n",
                  "PulseAudio, null sink");
    }
  }
  ::setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
  printRow("none", notesSinceStart[0], 0);
  return 0;
}
