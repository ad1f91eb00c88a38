/*
 * Plays MIDI words into FluidSynthOut and judges the samples it renders. Most tests run without an
 * audio driver and pull the sound themselves through render, so two devices given the same words
 * can be compared sample by sample or by level. The SoundFont loads in the background after open,
 * so tests either wait for it or hold it back on purpose to see what becomes of words sent
 * meanwhile. The rest cover missing or hung audio servers, resting after silence, note release and
 * closing.
 */
#include "sound/fluid_synth_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "sim/run_state.h"
#include "sim/world.h"
#include "sound/midi_voices.h"
#include "support/unanswering_server.h"

namespace swarm {
namespace {

constexpr int SampleRate = 44100;
// An idle synthesiser still leaves traces of its effects units around 1e-8.
constexpr float Audible = 1e-3f;

// One rendered stretch of sound. The defaulted equality compares each sample of both channels
// exactly, so a single differing sample makes two renderings unequal.
struct Stereo {
  std::vector<float> left;
  std::vector<float> right;

  float peak() const {
    float peak = 0;
    for (const auto* channel : {&left, &right})
      for (float sample : *channel) peak = std::max(peak, std::fabs(sample));
    return peak;
  }
  bool operator==(const Stereo&) const = default;
};

// Rendering moves the synthesiser on by this many frames, so a call whose result is dropped still
// matters: tests use it to skip the attack or to let a release play out.
Stereo render(FluidSynthOut& synth, int frames) {
  Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
  synth.renderInto(out.left.data(), out.right.data(), frames);
  return out;
}

// With no audio drivers to try, the sound is drawn only by the test's own calls to render, which
// keeps comparisons between devices repeatable.
FluidSynthOptions offline() {
  FluidSynthOptions options;
  options.audioDrivers.clear();
  return options;
}

// Opens an offline synthesiser and waits for its SoundFont.
void openLoaded(FluidSynthOut& synth) {
  synth.open(0);
  // A fatal assertion in a helper returns from the helper alone, so the calling test goes on after
  // this failure.
  ASSERT_TRUE(synth.waitUntilLoaded()) << "the General MIDI SoundFont should be installed";
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the string literals
  // used here do. At the end of the scope the variable is unset, whatever it held before.
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() { ::unsetenv(name_); }

 private:
  const char* name_;
};

// The program goes first because a program change affects the notes struck after it.
void playNote(FluidSynthOut& synth, int program, int note) {
  synth.shortMessage(programChangeWord(program));
  synth.shortMessage(noteOnWord(note));
}

TEST(FluidSynthOutTest, ProgramChangeAndNoteOnRenderSound) {
  FluidSynthOut synth(offline());
  openLoaded(synth);
  EXPECT_LT(render(synth, SampleRate / 10).peak(), Audible) << "silent before any note";

  playNote(synth, 10, 69);
  EXPECT_GT(render(synth, SampleRate / 2).peak(), Audible);
}

// Rising zero crossings of the left channel a second: the pitch, whatever the sample rate.
double crossingsPerSecond(const Stereo& sound, int sampleRate) {
  int crossings = 0;
  for (std::size_t i = 1; i < sound.left.size(); ++i)
    crossings += sound.left[i - 1] < 0 && sound.left[i] >= 0;
  // Crossings divided by the length in seconds. For example, 220 crossings in 22050 frames at
  // 44100 Hz give 440 a second.
  return crossings * static_cast<double>(sampleRate) / static_cast<double>(sound.left.size());
}

// Each rate renders the same durations, a fifth of a second skipped and half a second measured, so
// the two counts are comparable. Ignoring the option would shift the pitch by 48000/44100, about
// 1.09, far outside the 2% allowed.
TEST(FluidSynthOutTest, NoteKeepsItsPitchAtAnotherSampleRate) {
  std::vector<double> pitches;
  for (int rate : {44100, 48000}) {
    FluidSynthOptions options = offline();
    options.sampleRate = rate;
    FluidSynthOut synth(options);
    openLoaded(synth);
    playNote(synth, 0, 69);  // a piano's A 440
    render(synth, rate / 5);  // past the attack
    pitches.push_back(crossingsPerSecond(render(synth, rate / 2), rate));
  }
  EXPECT_GT(pitches[0], 200);
  EXPECT_NEAR(pitches[1], pitches[0], pitches[0] * 0.02) << "a wrong rate would shift it by 9%";
}

// A device whose SoundFont load waits until the test lets it go.
class HeldLoad {
 public:
  FluidSynthOptions options() const {
    FluidSynthOptions held = offline();
    // The hook captures its own copy of the shared future, so it stays valid on the loading thread
    // independently of this object's members.
    held.beforeFontLoad = [gate = gate_] { gate.wait(); };
    return held;
  }
  // May be called once only, since a promise throws when it is set a second time. It has to come
  // before waitUntilLoaded, because the load cannot finish while the gate is shut.
  void release() { release_.set_value(); }

 private:
  // Declared before gate_, whose initialiser takes its future from this promise; members are
  // initialised in the order of declaration.
  std::promise<void> release_;
  std::shared_future<void> gate_ = release_.get_future().share();
};

// A beat of the window in which both voices change: each its program, then its note.
void sendBeat(FluidSynthOut& synth, int note1, int note2) {
  playNote(synth, 10, note1);
  playNote(synth, 4, note2);
}

// The early device gets its words while the load is held, the ready one gets the same words after
// its load. Equal samples show that waiting changed neither the notes nor their start. The peak
// check keeps two silent renderings from passing.
TEST(FluidSynthOutTest, BeatSentWhileTheFontLoadsSoundsOnceItIsIn) {
  HeldLoad load;
  FluidSynthOut early(load.options());
  early.open(0);
  early.shortMessage(programChangeWord(10));  // start-up
  sendBeat(early, 57, 69);
  load.release();
  ASSERT_TRUE(early.waitUntilLoaded());

  FluidSynthOut ready(offline());
  openLoaded(ready);
  ready.shortMessage(programChangeWord(10));
  sendBeat(ready, 57, 69);

  const Stereo earlySound = render(early, SampleRate / 2);
  EXPECT_GT(earlySound.peak(), Audible);
  EXPECT_EQ(earlySound, render(ready, SampleRate / 2));
}

// Of the notes 57, 69, 60, 62 and 71 only 62 and 71 may sound. The latest device plays just those
// two; the burst device plays all five after loading, and its different sound proves that the
// comparison can tell the two outcomes apart.
TEST(FluidSynthOutTest, BeatsSentWhileTheFontLoadsSoundOnlyEachVoicesLatestNote) {
  HeldLoad load;
  FluidSynthOut early(load.options());
  early.open(0);
  sendBeat(early, 57, 69);
  playNote(early, 10, 60);  // only voice 1 changed
  sendBeat(early, 62, 71);
  load.release();
  ASSERT_TRUE(early.waitUntilLoaded());

  FluidSynthOut latest(offline());
  openLoaded(latest);
  sendBeat(latest, 62, 71);

  FluidSynthOut burst(offline());
  openLoaded(burst);
  sendBeat(burst, 57, 69);
  playNote(burst, 10, 60);
  sendBeat(burst, 62, 71);

  const Stereo earlySound = render(early, SampleRate / 2);
  EXPECT_EQ(earlySound, render(latest, SampleRate / 2));
  EXPECT_NE(earlySound, render(burst, SampleRate / 2));
}

// The note is sent only after the load, so its instrument must come from the program change sent
// before it. The piano device shows that losing the program would be heard as a difference.
TEST(FluidSynthOutTest, ProgramChosenWhileTheFontLoadsIsKeptForLaterNotes) {
  HeldLoad load;
  FluidSynthOut early(load.options());
  early.open(0);
  early.shortMessage(programChangeWord(121));
  load.release();
  ASSERT_TRUE(early.waitUntilLoaded());
  early.shortMessage(noteOnWord(69));

  FluidSynthOut late(offline());
  openLoaded(late);
  playNote(late, 121, 69);

  FluidSynthOut piano(offline());
  openLoaded(piano);
  playNote(piano, 0, 69);

  const Stereo earlySound = render(early, SampleRate / 2);
  EXPECT_GT(earlySound.peak(), Audible);
  EXPECT_EQ(earlySound, render(late, SampleRate / 2));
  EXPECT_NE(earlySound, render(piano, SampleRate / 2));
}

TEST(FluidSynthOutTest, MissingSoundFontIsSilentAndReportedOnce) {
  FluidSynthOptions options = offline();
  options.soundFonts = {"/nonexistent/none.sf2"};
  FluidSynthOut synth(options);

  ::testing::internal::CaptureStderr();
  synth.open(0);
  // Waiting here, before the captured text is read, lets the failed load finish, so that its
  // message is included in the count.
  EXPECT_FALSE(synth.waitUntilLoaded());
  playNote(synth, 10, 69);
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
  EXPECT_LT(render(synth, SampleRate / 10).peak(), Audible);
}

// Neither driver can work, yet the load must succeed and the two failed attempts must produce a
// single line on standard error between them.
TEST(FluidSynthOutTest, MissingAudioServerLeavesAWorkingSilentDevice) {
  // Nothing listens there, whatever this machine runs.
  ScopedEnvironment nowhere("PULSE_SERVER", "unix:/nonexistent/pulse/native");
  FluidSynthOptions options;
  options.audioDrivers = {"no-such-driver", "pulseaudio"};
  FluidSynthOut synth(options);

  ::testing::internal::CaptureStderr();
  synth.open(0);
  EXPECT_TRUE(synth.waitUntilLoaded());
  playNote(synth, 10, 69);
  synth.close();
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(synth.hasAudioOutput());
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
}

TEST(FluidSynthOutTest, CloseLeavesBehindAThreadStuckOnAnAudioServerThatNeverAnswers) {
  using namespace std::chrono;
  testing::UnansweringServer server;
  ASSERT_TRUE(server.listening());
  ScopedEnvironment hung("PULSE_SERVER", server.address());
  auto released = std::make_shared<std::promise<void>>();  // outlives the test if need be
  FluidSynthOptions options;
  options.audioDrivers = {"pulseaudio"};
  // The promise is captured by shared pointer, so a thread that outlives both the device and this
  // test can still set it.
  options.afterRelease = [released] { released->set_value(); };
  auto synth = std::make_unique<FluidSynthOut>(options);
  std::future<void> threadDone = released->get_future();

  synth->open(0);
  playNote(*synth, 10, 69);
  // Closing before the device has called the server would not exercise the stuck case, so the test
  // first waits for the connection.
  ASSERT_TRUE(server.awaitClient(seconds(20))) << "the device never called the audio server";

  const auto start = steady_clock::now();
  // Closing and destroying run on another thread so that the test can give up after ten seconds
  // instead of hanging with them.
  auto closing = std::async(std::launch::async, [&] {
    synth->close();
    synth.reset();
  });
  const bool returned = closing.wait_for(seconds(10)) == std::future_status::ready;
  const double closeMs = duration<double, std::milli>(steady_clock::now() - start).count();
  // A wait of zero seconds only polls: a timeout means that afterRelease has not yet run.
  const bool stillStuck = threadDone.wait_for(seconds(0)) == std::future_status::timeout;
  server.hangUp();  // frees a close that waited, before failing
  closing.wait();

  ASSERT_TRUE(returned) << "close waited on the stuck audio server";
  EXPECT_TRUE(stillStuck) << "the server never answered, yet the device's thread had finished";
  RecordProperty("close_ms", std::to_string(closeMs));
  std::printf("close with a hung audio server: %.1f ms\n", closeMs);
  // Left behind, the thread still finishes on its own once the server has gone, touching only
  // what it shares with the device that no longer exists.
  EXPECT_EQ(threadDone.wait_for(seconds(20)), std::future_status::ready);
}

// Renders 10 ms blocks until the output rests, at most a minute's worth.
struct UntilRest {
  int blocks = 0;
  // Index of the last block above the threshold, or -1 if none was.
  int lastAudibleBlock = -1;
};

constexpr int Block = SampleRate / 100;

// The cap is 6000 blocks of 10 ms, one minute. The threshold of 1e-4 is below Audible, so the
// faint end of a tail still counts as sound. Resting is checked before each block, so blocks is
// also the number rendered.
UntilRest renderUntilRest(FluidSynthOut& synth) {
  UntilRest run;
  for (; run.blocks < 6000 && !synth.isResting(); ++run.blocks)
    if (render(synth, Block).peak() > 1e-4f) run.lastAudibleBlock = run.blocks;
  return run;
}

// Returns -1 when neither channel ever exceeds Audible.
int firstAudibleFrame(const Stereo& sound) {
  for (std::size_t i = 0; i < sound.left.size(); ++i)
    if (std::max(std::fabs(sound.left[i]), std::fabs(sound.right[i])) > Audible)
      return static_cast<int>(i);
  return -1;
}

// A struck instrument: its notes die away without a note-off.
constexpr int Glockenspiel = 9;

TEST(FluidSynthOutTest, OutputRestsOnceANoteAndItsReverbHaveDiedAwayAndWakesForTheNext) {
  FluidSynthOptions resting = offline();
  resting.silenceBeforeRest = std::chrono::milliseconds(2000);
  FluidSynthOut synth(resting);
  openLoaded(synth);
  playNote(synth, Glockenspiel, 69);

  const UntilRest run = renderUntilRest(synth);
  ASSERT_TRUE(synth.isResting()) << "still rendering a minute after the note";
  ASSERT_GE(run.lastAudibleBlock, 0) << "the note was never heard";
  // Counts the quiet blocks after the last audible one: with 501 blocks rendered and block 300 the
  // last audible, 501 - 1 - 300 gives 200 blocks, or 2 s.
  EXPECT_GE(run.blocks - 1 - run.lastAudibleBlock, 200)
      << "rested before two seconds of silence: the tail may have been cut";
  EXPECT_EQ(render(synth, SampleRate / 10).peak(), 0.0f) << "resting renders nothing";

  // The next note after the rest sounds like the same note from a device that never rests.
  FluidSynthOptions awake = offline();
  // Zero turns resting off, as the check on the reference further down confirms.
  awake.silenceBeforeRest = std::chrono::milliseconds(0);
  FluidSynthOut reference(awake);
  openLoaded(reference);
  playNote(reference, Glockenspiel, 69);
  // Brings the reference to the same point after its first note, so that both devices receive the
  // second note at a matching moment.
  for (int block = 0; block < run.blocks; ++block) render(reference, Block);
  EXPECT_FALSE(reference.isResting());

  playNote(synth, Glockenspiel, 72);
  playNote(reference, Glockenspiel, 72);
  EXPECT_FALSE(synth.isResting());
  const Stereo afterRest = render(synth, SampleRate / 2);
  const Stereo neverRested = render(reference, SampleRate / 2);
  EXPECT_GT(afterRest.peak(), Audible);
  EXPECT_EQ(firstAudibleFrame(afterRest), firstAudibleFrame(neverRested)) << "no late start";
  EXPECT_NEAR(afterRest.peak(), neverRested.peak(), 0.05f * neverRested.peak());
}

double rmsDbfs(const Stereo& sound) {
  double sum = 0;
  for (const auto* channel : {&sound.left, &sound.right})
    for (float sample : *channel) sum += static_cast<double>(sample) * sample;
  const double rms = std::sqrt(sum / static_cast<double>(2 * sound.left.size()));
  return 20 * std::log10(std::max(rms, 1e-12));
}

// The window's voices with the start instruments (Music Box, Electric Piano) on an offline
// synthesiser, rendered beat by beat at five beats a second.
class StartVoices {
 public:
  static constexpr int BeatFrames = SampleRate / 5;

  StartVoices() {
    world_->agents[world_->voicedAgent1].dx = 1;  // heading 0
    world_->agents[world_->voicedAgent2].dy = 1;  // heading pi/2
    // The only call in this class that can open the synthesiser, so loaded() depends on it.
    voices_.startUp(*world_);
  }
  bool loaded() { return synth_.waitUntilLoaded(); }
  FluidSynthOut& synth() { return synth_; }

  // One beat, then the sound until the next.
  Stereo beat() {
    voices_.beat(*world_);
    return render(synth_, BeatFrames);
  }

 private:
  // Declared before voices_, which is built with a reference to it; being destroyed in reverse
  // order, the voices go first.
  FluidSynthOut synth_{offline()};
  std::unique_ptr<World> world_ = std::make_unique<World>();
  MidiVoices voices_{synth_, nullptr};
};

constexpr int BeatsInTwoSeconds = 10;

TEST(FluidSynthOutTest, MusicBoxSustainsWhileTheSwarmRunsAndDiesAwayWithinTwoSecondsOfStop) {
  StartVoices running;
  ASSERT_TRUE(running.loaded()) << "the General MIDI SoundFont should be installed";
  StartVoices stopped;
  ASSERT_TRUE(stopped.loaded());

  std::vector<double> levelWhileRunning;
  {
    // Both sets of voices play five beats while this scope lives, and its end is the stop. The
    // beats sent to the stopped voices afterwards therefore run with the swarm at rest.
    RunningScope moving;
    for (int beat = 0; beat < 5 + BeatsInTwoSeconds; ++beat)
      levelWhileRunning.push_back(rmsDbfs(running.beat()));
    for (int beat = 0; beat < 5; ++beat) stopped.beat();
  }
  // Same notes, no new beat: only the stop tells the two apart.
  EXPECT_GT(levelWhileRunning.back(), -60) << "Music Box should sustain while its note is held";

  std::vector<double> levelAfterStop;
  for (int beat = 0; beat < 2 * BeatsInTwoSeconds; ++beat)
    levelAfterStop.push_back(rmsDbfs(stopped.beat()));
  EXPECT_GT(levelAfterStop.front(), -60) << "the release tail plays out, it is not cut";
  // Index 9 is the tenth beat, covering 1.8 s to 2 s after the stop, so this takes the loudest
  // level from there to the end of the 20 beats.
  const double loudestFromTwoSecondsOn =
      *std::max_element(levelAfterStop.begin() + BeatsInTwoSeconds - 1, levelAfterStop.end());
  EXPECT_LT(loudestFromTwoSecondsOn, -60) << "dBFS, in the beat that ends 2 s after the stop "
                                              "or later";

  // Silent, the synthesiser rests as after any silence: 2 s of it, well within 10 s of stop.
  for (int beat = 0; beat < 3 * BeatsInTwoSeconds && !stopped.synth().isResting(); ++beat)
    stopped.beat();
  // The 20 measured beats and up to 30 more come to at most 10 s since the stop.
  EXPECT_TRUE(stopped.synth().isResting());
  EXPECT_FALSE(running.synth().isResting());
}

TEST(FluidSynthOutTest, NoteOffAndAllNotesOffReleaseAHeldNote) {
  struct Release {
    const char* what;
    std::uint32_t word;
    bool ends;
  };
  // The note-off for another key is the control case: the note must still be sounding after the
  // same wait, which shows that the silence in the other two cases comes from the release and not
  // from natural decay.
  const Release releases[] = {
      {"note-off", noteOffWord(69), true},
      {"all notes off", allNotesOffWord(), true},
      {"note-off of another key", noteOffWord(70), false},
  };
  for (const Release& release : releases) {
    SCOPED_TRACE(release.what);
    FluidSynthOut synth(offline());
    openLoaded(synth);
    playNote(synth, 10, 69);  // Music Box, which sustains until its note-off
    render(synth, SampleRate / 2);
    synth.shortMessage(release.word);
    // Two seconds for the release to fade before the level is measured.
    render(synth, 2 * SampleRate);
    const double level = rmsDbfs(render(synth, SampleRate / 10));
    if (release.ends)
      EXPECT_LT(level, -60);
    else
      EXPECT_GT(level, -60);
  }
}

TEST(FluidSynthOutTest, UnopenedOrClosedDeviceIgnoresMessages) {
  FluidSynthOut synth(offline());
  playNote(synth, 10, 69);
  // Without an open there is no load to wait for, and the call reports failure.
  EXPECT_FALSE(synth.waitUntilLoaded());
  EXPECT_LT(render(synth, SampleRate / 10).peak(), Audible);

  openLoaded(synth);
  synth.close();
  playNote(synth, 10, 69);
  EXPECT_LT(render(synth, SampleRate / 10).peak(), Audible);
  synth.close();  // closing twice is harmless
}

}  // namespace
}  // namespace swarm
