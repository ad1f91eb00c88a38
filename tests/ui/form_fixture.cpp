#include "ui/form_fixture.h"

#include "ui/main_window.h"

namespace ui_testing {

void lookOnceStarted(std::function<void()> look) {
  QMetaObject::invokeMethod(
      Form1,
      [look = std::move(look)] {
        look();
        swarm::world.stopped = true;
      },
      Qt::QueuedConnection);
}

void FormTest::SetUp() {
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

void FormTest::TearDown() {
  swarm::world.stopped = true;
  delete Form1;
  Form1 = nullptr;
  timers_.reset();
}

QWidget& FormTest::window() { return *Form1; }
ControlPanel& FormTest::panel() { return *Form1; }
CanvasWidget& FormTest::paintBox() { return *Form1->PaintBox1; }

}  // namespace ui_testing
