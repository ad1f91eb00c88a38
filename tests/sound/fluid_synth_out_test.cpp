#include "sound/fluid_synth_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <vector>

#include "sound/midi_voices.h"

namespace swarm {
namespace {

constexpr int SampleRate = 44100;
// An idle synthesiser still leaves traces of its effects units around 1e-8.
constexpr float Audible = 1e-3f;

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

Stereo render(FluidSynthOut& synth, int frames) {
  Stereo out{std::vector<float>(frames), std::vector<float>(frames)};
  synth.renderInto(out.left.data(), out.right.data(), frames);
  return out;
}

FluidSynthOptions offline() {
  FluidSynthOptions options;
  options.audioDrivers.clear();
  return options;
}

// Opens an offline synthesiser and waits for its SoundFont.
void openLoaded(FluidSynthOut& synth) {
  synth.open(0);
  ASSERT_TRUE(synth.waitUntilLoaded()) << "the General MIDI SoundFont should be installed";
}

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

TEST(FluidSynthOutTest, ProgramChosenWhileTheFontLoadsIsAppliedOnceItIsIn) {
  std::promise<void> release;
  FluidSynthOptions held = offline();
  held.beforeFontLoad = [gate = release.get_future().share()] { gate.wait(); };
  FluidSynthOut early(held);
  early.open(0);
  early.shortMessage(programChangeWord(121));
  early.shortMessage(noteOnWord(60));  // nothing to play it with yet: dropped
  release.set_value();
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
  EXPECT_FALSE(synth.waitUntilLoaded());
  playNote(synth, 10, 69);
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
  EXPECT_LT(render(synth, SampleRate / 10).peak(), Audible);
}

TEST(FluidSynthOutTest, MissingAudioServerLeavesAWorkingSilentDevice) {
  // Nothing listens there, whatever this machine runs.
  ::setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
  FluidSynthOptions options;
  options.audioDrivers = {"no-such-driver", "pulseaudio"};
  FluidSynthOut synth(options);

  ::testing::internal::CaptureStderr();
  synth.open(0);
  EXPECT_TRUE(synth.waitUntilLoaded());
  playNote(synth, 10, 69);
  synth.close();
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();
  ::unsetenv("PULSE_SERVER");

  EXPECT_FALSE(synth.hasAudioOutput());
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
}

TEST(FluidSynthOutTest, UnopenedOrClosedDeviceIgnoresMessages) {
  FluidSynthOut synth(offline());
  playNote(synth, 10, 69);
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
