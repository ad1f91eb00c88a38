#include "sound/fluid_synth_out.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace swarm {
namespace {

constexpr int StatusKind = 0xF0;
constexpr int ProgramChange = 0xC0;
constexpr int NoteOn = 0x90;

void ignoreFluidLog(int, const char*, void*) {}
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The libraries would otherwise write their own complaints about a missing sound card or
// server to the terminal; the device reports a failure once, itself.
void silenceLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, ignoreFluidLog, nullptr);
    snd_lib_error_set_handler(ignoreAlsaError);
  });
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void lowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }

bool loadFirstSoundFont(fluid_synth_t* synth, const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED) return true;
  return false;
}

}  // namespace

struct FluidSynthOut::Engine {
  Engine() : settings(new_fluid_settings()) {
    if (settings) synth = new_fluid_synth(settings);
  }
  ~Engine() {
    if (driver) delete_fluid_audio_driver(driver);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
};

FluidSynthOut::FluidSynthOut(FluidSynthOptions options) : options_(std::move(options)) {
  pendingProgram_.fill(-1);
  silenceLibraryLogs();
}

FluidSynthOut::~FluidSynthOut() { close(); }

void FluidSynthOut::open(int device) {
  std::lock_guard lock(mutex_);
  if (device != 0 || opened_) return;  // the synthesiser is the only device, opened once
  opened_ = true;
  loader_ = std::thread([this] { prepare(); });
}

void FluidSynthOut::shortMessage(std::uint32_t word) {
  std::lock_guard lock(mutex_);
  if (loaded_) {
    play(word);
  } else if (opened_ && (word & StatusKind) == ProgramChange) {
    pendingProgram_[word & 0x0F] = static_cast<int>(word >> 8 & 0xFF);
  }
}

void FluidSynthOut::close() {
  if (loader_.joinable()) loader_.join();
  std::lock_guard lock(mutex_);
  engine_.reset();
  loaded_ = false;
}

bool FluidSynthOut::waitUntilLoaded() {
  if (loader_.joinable()) loader_.join();
  std::lock_guard lock(mutex_);
  return loaded_;
}

bool FluidSynthOut::hasAudioOutput() {
  std::lock_guard lock(mutex_);
  return engine_ && engine_->driver;
}

void FluidSynthOut::renderInto(float* left, float* right, int frames) {
  std::lock_guard lock(mutex_);
  if (loaded_ && fluid_synth_write_float(engine_->synth, frames, left, 0, 1, right, 0, 1) ==
                     FLUID_OK)
    return;
  std::fill(left, left + frames, 0.0f);
  std::fill(right, right + frames, 0.0f);
}

// Priority is per thread: the audio thread that startAudio creates must not inherit the low
// priority of the loading, so the loading gets a thread of its own.
void FluidSynthOut::prepare() {
  std::unique_ptr<Engine> engine;
  std::thread([&] { engine = loadEngine(); }).join();
  if (!engine) return;
  {
    std::lock_guard lock(mutex_);
    engine_ = std::move(engine);
    loaded_ = true;
    for (int channel = 0; channel < 16; ++channel)
      if (pendingProgram_[channel] >= 0)
        fluid_synth_program_change(engine_->synth, channel, pendingProgram_[channel]);
  }
  startAudio();
}

// Yields to the window thread, which is meanwhile busy drawing the first frame.
std::unique_ptr<FluidSynthOut::Engine> FluidSynthOut::loadEngine() {
  lowerThisThreadsPriority();
  auto engine = std::make_unique<Engine>();
  if (!engine->synth) {
    reportOnce("the synthesiser could not be created");
    return nullptr;
  }
  if (options_.beforeFontLoad) options_.beforeFontLoad();
  if (!loadFirstSoundFont(engine->synth, options_.soundFonts)) {
    reportOnce("no General MIDI SoundFont found (" + joined(options_.soundFonts) + ")");
    return nullptr;
  }
  return engine;
}

// Runs on the loading thread after the font is in; the window thread meanwhile only reads
// engine_ under the lock, and the driver is the one member set here.
void FluidSynthOut::startAudio() {
  if (options_.audioDrivers.empty()) return;
  fluid_audio_driver_t* driver = nullptr;
  for (const std::string& name : options_.audioDrivers) {
    fluid_settings_setstr(engine_->settings, "audio.driver", name.c_str());
    driver = new_fluid_audio_driver(engine_->settings, engine_->synth);
    if (driver) break;
  }
  if (!driver) return reportOnce("no audio output (tried " + joined(options_.audioDrivers) + ")");
  std::lock_guard lock(mutex_);
  engine_->driver = driver;
}

void FluidSynthOut::play(std::uint32_t word) {
  const int status = static_cast<int>(word & 0xFF);
  const int channel = status & 0x0F;
  const int data1 = static_cast<int>(word >> 8 & 0xFF);
  const int data2 = static_cast<int>(word >> 16 & 0xFF);
  switch (status & StatusKind) {
    case ProgramChange:
      fluid_synth_program_change(engine_->synth, channel, data1);
      break;
    case NoteOn:
      fluid_synth_noteon(engine_->synth, channel, data1, data2);
      break;
    default:
      break;  // the voices send nothing else
  }
}

void FluidSynthOut::reportOnce(const std::string& problem) {
  std::lock_guard lock(mutex_);
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "sound off: %s\n", problem.c_str());
}

}  // namespace swarm
