#include "sound/fluid_synth_out.h"

#include <fluidsynth.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <utility>

#include "sound/midi_word.h"
#include "sound/pending_notes.h"
#include "sound/quiet_alsa.h"

namespace swarm {
namespace {

using namespace midi;

// About -80 dBFS: below anything a listener can hear, above what the idle effects units leave.
constexpr float Inaudible = 1e-4f;

void ignoreFluidLog(int, const char*, void*) {}

// The libraries would otherwise write their own complaints about a missing sound card or
// server to the terminal; the device reports a failure once, itself.
void silenceLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, ignoreFluidLog, nullptr);
  });
  quietAlsaErrors();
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

bool isNoteOn(std::uint32_t word) { return kindOf(word) == NoteOn; }

float peakOf(float* const* channels, int count, int frames) {
  float peak = 0;
  for (int c = 0; c < count; ++c)
    for (int i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(channels[c][i]));
  return peak;
}

}  // namespace

struct Engine {
  explicit Engine(const FluidSynthOptions& options) : settings(new_fluid_settings()) {
    if (!settings) return;
    fluid_settings_setint(settings, "audio.period-size", options.audioPeriodFrames);
    fluid_settings_setint(settings, "audio.periods", options.audioPeriods);
    fluid_settings_setnum(settings, "synth.sample-rate", options.sampleRate);
    synth = new_fluid_synth(settings);
  }
  ~Engine() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

// Everything the device's thread touches. The thread holds it by shared_ptr, so a thread that
// close has left behind (stuck in the audio server) finds it intact whenever it comes back.
struct FluidSynthOut::State : std::enable_shared_from_this<State> {
  explicit State(FluidSynthOptions options) : options(std::move(options)) {}

  // One audio driver. Letting go of one can take long (a PulseAudio stream may take a second
  // or more to let its last write go): a retired output is deleted on a thread of its own and
  // no longer renders, so that the next note need not wait for it.
  struct AudioOutput {
    State* state = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    bool retired = false;  // guarded by state->renderMutex
  };

  void run();  // the device's thread
  std::unique_ptr<Engine> loadEngine();
  void openAudio();
  void restAudio(std::unique_lock<std::mutex>& lock);
  void resumeAudio(std::unique_lock<std::mutex>& lock);
  void release(std::unique_lock<std::mutex>& lock);
  std::unique_ptr<AudioOutput> newOutput(const std::string& name);
  void retire(AudioOutput& output);
  static int renderCallback(void* data, int frames, int nfx, float* fx[], int nout, float* out[]);

  // These need the lock.
  void play(std::uint32_t word);
  void noteStarted();
  void heard(int frames, float peak);
  // Resting with an output still there, or sounding again without one.
  bool audioOutOfStep() const { return audioAvailable && resting == (output != nullptr); }

  void reportOnce(const std::string& problem);

  const FluidSynthOptions options;

  // Held while an output renders, so that an output being retired never renders beside the
  // one that follows it. Taken before mutex, never after.
  std::mutex renderMutex;

  std::mutex mutex;  // guards everything below
  std::condition_variable changed;
  bool opened = false;
  bool prepared = false;  // the load and the first audio attempt are over
  bool loaded = false;    // engine has its SoundFont
  bool closing = false;
  bool finished = false;  // the thread has let go of the engine and the audio output
  bool reported = false;
  PendingNotes pending;
  // The audio output reads engine without the lock: engine is set before the first output is
  // made and is released only after the last one that renders is gone.
  std::unique_ptr<Engine> engine;
  std::unique_ptr<AudioOutput> output;
  std::string audioDriverName;  // the one that opened, used again after a rest
  bool audioAvailable = false;
  bool resting = false;
  std::int64_t quietFrames = 0;
  std::int64_t framesBeforeRest = 0;  // 0: never rest
};

void FluidSynthOut::State::run() {
  std::unique_ptr<Engine> loadedEngine = loadEngine();
  std::unique_lock lock(mutex);
  engine = std::move(loadedEngine);  // released below also when close came during the load
  if (engine && !closing) {
    double sampleRate = 44100;
    fluid_settings_getnum(engine->settings, "synth.sample-rate", &sampleRate);
    framesBeforeRest = static_cast<std::int64_t>(
        sampleRate * static_cast<double>(options.silenceBeforeRest.count()) / 1000);
    loaded = true;
    pending.replay([this](std::uint32_t word) { play(word); });
    lock.unlock();
    openAudio();
    lock.lock();
  }
  prepared = true;
  changed.notify_all();
  while (!closing) {
    if (!audioOutOfStep())
      changed.wait(lock);
    else if (resting)
      restAudio(lock);
    else
      resumeAudio(lock);
  }
  release(lock);
  lock.unlock();
  if (options.afterRelease) options.afterRelease();
}

// Priority is per thread and an audio driver's thread inherits it from the thread that makes
// the driver: the load gets a low-priority thread of its own so that it yields to the window,
// which is meanwhile busy drawing the first frame.
std::unique_ptr<Engine> FluidSynthOut::State::loadEngine() {
  std::unique_ptr<Engine> loadedEngine;
  std::thread([&] {
    lowerThisThreadsPriority();
    auto candidate = std::make_unique<Engine>(options);
    if (!candidate->synth) return reportOnce("the synthesiser could not be created");
    if (options.beforeFontLoad) options.beforeFontLoad();
    if (!loadFirstSoundFont(candidate->synth, options.soundFonts))
      return reportOnce("no General MIDI SoundFont found (" + joined(options.soundFonts) + ")");
    loadedEngine = std::move(candidate);
  }).join();
  return loadedEngine;
}

void FluidSynthOut::State::openAudio() {
  if (options.audioDrivers.empty()) return;
  for (const std::string& name : options.audioDrivers) {
    if (std::unique_ptr<AudioOutput> opened = newOutput(name)) {
      std::lock_guard lock(mutex);
      output = std::move(opened);
      audioDriverName = name;
      audioAvailable = true;
      return;
    }
  }
  reportOnce("no audio output (tried " + joined(options.audioDrivers) + ")");
}

// The render callback takes the locks, so an output is never made, retired or deleted with
// mutex held.
void FluidSynthOut::State::restAudio(std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<AudioOutput> resting = std::move(output);
  lock.unlock();
  retire(*resting);
  std::thread([resting = std::move(resting), keep = shared_from_this()] {
    delete_fluid_audio_driver(resting->driver);
  }).detach();
  lock.lock();
}

void FluidSynthOut::State::resumeAudio(std::unique_lock<std::mutex>& lock) {
  const std::string name = audioDriverName;
  lock.unlock();
  std::unique_ptr<AudioOutput> resumed = newOutput(name);
  if (!resumed) reportOnce("the audio output (" + name + ") could not be opened again");
  lock.lock();
  audioAvailable = resumed != nullptr;
  output = std::move(resumed);
}

void FluidSynthOut::State::release(std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<AudioOutput> last = std::move(output);
  loaded = false;
  lock.unlock();
  if (last) {
    retire(*last);
    delete_fluid_audio_driver(last->driver);
  }
  lock.lock();
  std::unique_ptr<Engine> released = std::move(engine);
  lock.unlock();
  released.reset();
  lock.lock();
  finished = true;
  changed.notify_all();
}

std::unique_ptr<FluidSynthOut::State::AudioOutput> FluidSynthOut::State::newOutput(
    const std::string& name) {
  auto made = std::make_unique<AudioOutput>();
  made->state = this;
  fluid_settings_setstr(engine->settings, "audio.driver", name.c_str());
  made->driver = new_fluid_audio_driver2(engine->settings, renderCallback, made.get());
  return made->driver ? std::move(made) : nullptr;
}

void FluidSynthOut::State::retire(AudioOutput& retiring) {
  std::lock_guard render(renderMutex);
  retiring.retired = true;
}

// On the audio driver's thread. The drivers hand over zeroed buffers and, except for JACK's
// multi-channel mode, none for the effects, which are mixed into the dry output here.
int FluidSynthOut::State::renderCallback(void* data, int frames, int, float*[], int nout,
                                         float* out[]) {
  const AudioOutput& output = *static_cast<AudioOutput*>(data);
  State& state = *output.state;
  std::lock_guard render(state.renderMutex);
  if (output.retired) return FLUID_OK;
  {
    std::lock_guard lock(state.mutex);
    if (state.resting) return FLUID_OK;
  }
  float* mixed[] = {out[0], out[1 % nout], out[0], out[1 % nout]};
  const int result = fluid_synth_process(state.engine->synth, frames, 4, mixed, nout, out);
  const float peak = peakOf(out, nout, frames);
  std::lock_guard lock(state.mutex);
  state.heard(frames, peak);
  return result;
}

void FluidSynthOut::State::play(std::uint32_t word) {
  const int channel = channelOf(word);
  const int data1 = data1Of(word);
  const int data2 = data2Of(word);
  switch (kindOf(word)) {
    case ProgramChange:
      fluid_synth_program_change(engine->synth, channel, data1);
      break;
    case NoteOn:
      fluid_synth_noteon(engine->synth, channel, data1, data2);
      break;
    case NoteOff:
      fluid_synth_noteoff(engine->synth, channel, data1);
      break;
    case ControlChange:
      fluid_synth_cc(engine->synth, channel, data1, data2);
      break;
    default:
      break;  // the voices send nothing else
  }
}

void FluidSynthOut::State::noteStarted() {
  quietFrames = 0;
  if (!resting) return;
  resting = false;
  changed.notify_all();
}

// Judged by the samples alone, so that the output rests only while nothing can be heard: some
// instruments keep a voice alive for good far below hearing (Breath Noise), others sustain
// audibly for as long as no note-off comes (Music Box).
void FluidSynthOut::State::heard(int frames, float peak) {
  quietFrames = peak > Inaudible ? 0 : quietFrames + frames;
  if (framesBeforeRest > 0 && quietFrames >= framesBeforeRest && !resting) {
    resting = true;
    changed.notify_all();
  }
}

void FluidSynthOut::State::reportOnce(const std::string& problem) {
  std::lock_guard lock(mutex);
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "sound off: %s\n", problem.c_str());
}

FluidSynthOut::FluidSynthOut(FluidSynthOptions options)
    : state_(std::make_shared<State>(std::move(options))) {
  silenceLibraryLogs();
}

FluidSynthOut::~FluidSynthOut() { close(); }

void FluidSynthOut::open(int device) {
  {
    std::lock_guard lock(state_->mutex);
    if (device != 0 || state_->opened) return;  // the synthesiser is the only device, opened once
    state_->opened = true;
  }
  thread_ = std::thread([state = state_] { state->run(); });
}

void FluidSynthOut::shortMessage(std::uint32_t word) {
  State& state = *state_;
  std::lock_guard lock(state.mutex);
  if (!state.opened || state.closing) return;
  if (!state.loaded) {
    if (!state.prepared) state.pending.add(word);  // after a failed load there is no synthesiser
    return;
  }
  state.play(word);
  if (isNoteOn(word)) state.noteStarted();
}

void FluidSynthOut::close() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(state_->mutex);
  state_->closing = true;
  state_->changed.notify_all();
  const bool finished = state_->changed.wait_for(lock, state_->options.closeWait,
                                                 [this] { return state_->finished; });
  lock.unlock();
  if (finished)
    thread_.join();
  else
    thread_.detach();
}

bool FluidSynthOut::waitUntilLoaded() {
  std::unique_lock lock(state_->mutex);
  if (!state_->opened) return false;
  state_->changed.wait(lock, [this] { return state_->prepared || state_->finished; });
  return state_->loaded;
}

bool FluidSynthOut::hasAudioOutput() {
  std::lock_guard lock(state_->mutex);
  return state_->audioAvailable;
}

bool FluidSynthOut::isResting() {
  std::lock_guard lock(state_->mutex);
  return state_->resting;
}

void FluidSynthOut::renderInto(float* left, float* right, int frames) {
  std::lock_guard lock(state_->mutex);
  State& state = *state_;
  if (state.loaded && !state.closing && !state.resting &&
      fluid_synth_write_float(state.engine->synth, frames, left, 0, 1, right, 0, 1) == FLUID_OK) {
    float* channels[] = {left, right};
    state.heard(frames, peakOf(channels, 2, frames));
    return;
  }
  std::fill(left, left + frames, 0.0f);
  std::fill(right, right + frames, 0.0f);
}

}  // namespace swarm
