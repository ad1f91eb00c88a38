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
#include "support/held_timers.h"
#include "support/recording_midi_out.h"
#include "ui/panel/panel_layout.h"

class CanvasWidget;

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
void lookOnceStarted(std::function<void()> look);

// A test that reaches only the panel, the surface and the window as a widget needs nothing
// more of the window; one that calls its handlers or the objects it owns includes its header
// and goes through Form1.
class FormTest : public ::testing::Test {
 public:
  // The window under test: as a widget, its panel and its drawing surface.
  static QWidget& window();
  static ControlPanel& panel();
  static CanvasWidget& paintBox();

 protected:
  static constexpr std::uint32_t StartSeed = 1;

  void SetUp() override;
  void TearDown() override;

  // The command line the window is started with; a plain start unless a test says otherwise.
  virtual desktop::StartOptions startOptions() const { return {}; }

  // The control of the window with this object name; fails the test when there is none.
  template <class W = QWidget>
  W* control(const char* name) const {
    W* found = window().findChild<W*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
  }

  RecordingMidiOut* midi_ = nullptr;
  std::unique_ptr<HeldTimers> timers_;
};

}  // namespace ui_testing
