#pragma once

// A real main window for each widget test, built on a fresh world from a fixed seed, with a MIDI
// output that records instead of playing and with the window's timers held (see HeldTimers).

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "desktop/command_line.h"
#include "sim/world.h"
#include "sound/midi_out.h"
#include "support/held_timers.h"
#include "support/recording_midi_out.h"
#include "ui/main_window.h"

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QColor& colour, std::ostream* os) {
  *os << colour.name(QColor::HexArgb).toStdString();
}
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace ui_testing {

using RecordingMidiOut = swarm::testing::RecordingMidiOut;

// Runs `look` from the window's event queue once the events so far are handled, from inside
// whatever run loop they entered, and stops the swarm after it.
inline void lookOnceStarted(std::function<void()> look) {
  QMetaObject::invokeMethod(
      Form1,
      [look = std::move(look)] {
        look();
        swarm::world.stopped = true;
      },
      Qt::QueuedConnection);
}

class FormTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t StartSeed = 1;

  void SetUp() override {
    // The world is one global: every test starts from its starting values, as the program does.
    static const swarm::World startingWorld{};
    swarm::world = startingWorld;
    timers_ = std::make_unique<HeldTimers>();
    auto midi = std::make_unique<RecordingMidiOut>();
    midi_ = midi.get();
    // The start swarm from a fixed seed, not the clock: every run builds the same world, so a
    // result never depends on where the random draws happened to put the agents.
    desktop::StartOptions start = startOptions();
    if (!start.seed) start.seed = StartSeed;
    new TForm1(std::move(midi), nullptr, start);  // the window registers itself as Form1
    ASSERT_NE(Form1, nullptr);
  }

  void TearDown() override {
    swarm::world.stopped = true;
    delete Form1;
    Form1 = nullptr;
    timers_.reset();
  }

  // The command line the window is started with; a plain start unless a test says otherwise.
  virtual desktop::StartOptions startOptions() const { return {}; }

  // The control of the window with this object name; fails the test when there is none.
  template <class W = QWidget>
  W* control(const char* name) const {
    W* found = Form1->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
  }

  RecordingMidiOut* midi_ = nullptr;
  std::unique_ptr<HeldTimers> timers_;
};

}  // namespace ui_testing
