// Drift mode on the real window: the Timers group that switches it, and the timers that
// change the parameters through the panel's own controls. The timers are held: a test fires
// one on purpose, from a seeded random source, and checks the control and the world.

#include <gmock/gmock.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <tuple>

#include "exception_box.h"
#include "form_fixture.h"
#include "ui/main_window.h"
#include "render/raster_canvas.h"
#include "sim/random.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"

namespace ui_testing {
namespace {

using swarm::world;

// The timers that drift mode switches; TimerSound is not one of them.
const char* const switchedTimers[] = {
    "TimerColor",   "TimerRules",  "TimerRadius",         "TimerIndependence", "TimerVariance",
    "TimerReset",   "TimerTrails", "TimerCursor",         "TimerPopulation",   "TimerOneSecond",
    "TimerRefresh", "TimerSize",   "TimerBeatsPerSecond",
};
constexpr int SwitchedTimerCount = std::size(switchedTimers);

// What drift mode shows of itself at one moment.
struct DriftState {
  bool driftOn;
  bool panelHidden;
  int activeSwitchedTimers;
  bool soundTimerActive;
  bool operator==(const DriftState&) const = default;
};

void PrintTo(const DriftState& s, std::ostream* os) {
  *os << "{driftOn " << s.driftOn << ", panel hidden " << s.panelHidden << ", "
      << s.activeSwitchedTimers << " switched timers active, TimerSound active "
      << s.soundTimerActive << "}";
}

DriftState driftState() {
  int active = 0;
  for (const char* name : switchedTimers) active += Form1->findChild<QTimer*>(name)->isActive();
  return {world.driftOn, Form1->GroupBoxControls->isHidden(), active,
          Form1->TimerSound->isActive()};
}

DriftState expectedState(bool driftOn) {
  return {driftOn, driftOn, driftOn ? SwitchedTimerCount : 0, true};
}

// The first seed from which random(n) draws `value`.
std::uint32_t seedDrawing(int n, int value) {
  for (std::uint32_t seed = 1;; ++seed) {
    swarm::seedRandom(seed);
    if (swarm::random(n) == value) return seed;
  }
}

// Runs `action` from the message pumping of whichever run loop is active by then.
void duringRun(std::function<void()> action) {
  QMetaObject::invokeMethod(Form1, std::move(action), Qt::QueuedConnection);
}

// Lets the swarm run until `look` has seen it from inside the run loop, then stops it. It
// holds as well for a change of the Timers selection made while a loop already runs.
void stopAfter(std::function<void()> look) {
  duringRun([look = std::move(look)] {
    if (look) look();
    world.stopped = true;
  });
}

// Runs `action` from the pumping that follows the drawing of agent `agent` in a step.
void whenAgentDrawn(int agent, std::function<void()> action) {
  duringRun([agent, action = std::move(action)] {
    if (world.currentAgent < agent) {
      whenAgentDrawn(agent, action);
    } else {
      action();
    }
  });
}

// Changes the Timers selection to the next item and returns once the loop it entered ends.
void changeTimersSelection() {
  stopAfter({});
  Form1->RadioGroupTimers->setItemIndex((Form1->RadioGroupTimers->itemIndex() + 1) % 3);
}

int drawnPixels() {
  swarm::RasterCanvas& canvas = Form1->PaintBox1->canvas();
  int count = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y) != 0xFF000000u;
  return count;
}

using DriftTest = FormTest;

// --- Switching drift mode ---

TEST_F(DriftTest, EveryChangeOfTheSelectionTogglesDriftAndRunsTheSwarm) {
  ASSERT_EQ(Form1->RadioGroupTimers->itemIndex(), 0);
  ASSERT_EQ(driftState(), expectedState(false));

  struct Change {
    int item;
    bool driftOn;
  };
  for (const Change change : {Change{1, true}, Change{2, false}, Change{0, true}}) {
    SCOPED_TRACE(Form1->RadioGroupTimers->button(change.item)->text().toStdString());
    ASSERT_TRUE(world.stopped);
    const int iterationBefore = world.iteration;
    std::optional<DriftState> whileRunning;
    bool running = false;
    stopAfter([&] {
      whileRunning = driftState();
      running = !world.stopped;
    });

    Form1->RadioGroupTimers->setItemIndex(change.item);

    EXPECT_TRUE(running) << "the stopped swarm starts to run";
    EXPECT_GT(world.iteration, iterationBefore);
    EXPECT_EQ(whileRunning, expectedState(change.driftOn));
    EXPECT_EQ(driftState(), expectedState(change.driftOn)) << "once the loop has ended";
  }
}

TEST_F(DriftTest, OnBWhileOnAIsRunningSwitchesDriftOffAndTheSwarmRunsOn) {
  std::optional<DriftState> afterOnB;
  bool runningAfterOnB = false;
  duringRun([&] {
    stopAfter([&] {
      afterOnB = driftState();
      runningAfterOnB = !world.stopped;
    });
    Form1->RadioGroupTimers->setItemIndex(2);
  });

  Form1->RadioGroupTimers->setItemIndex(1);

  EXPECT_EQ(afterOnB, expectedState(false));
  EXPECT_TRUE(runningAfterOnB);
}

// --- The cursor target ---

struct CursorCase {
  const char* after;
  void (*act)();
  int margin;  // the target is drawn as random(size - margin) + inset on each axis
  int inset;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.after; }

const CursorCase cursorCases[] = {
    {"TimerCursor", [] { HeldTimers::fire(Form1->TimerCursor); }, 20, 10},
    {"a change of the Timers selection", [] { changeTimersSelection(); }, 10, 0},
};

TEST_F(DriftTest, CursorTargetStaysInsideTheEdges) {
  changeTimersSelection();  // drift on: the timers run
  const int w = world.worldWidth, h = world.worldHeight;
  for (const CursorCase& c : cursorCases) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(::testing::PrintToString(c) + ", seed " + std::to_string(seed));
      swarm::seedRandom(seed);
      const int x = swarm::random(w - c.margin) + c.inset;
      const int y = swarm::random(h - c.margin) + c.inset;
      swarm::seedRandom(seed);

      c.act();

      EXPECT_EQ(world.cursorX, x);
      EXPECT_EQ(world.cursorY, y);
      EXPECT_THAT(world.cursorX, ::testing::AllOf(::testing::Ge(c.inset), ::testing::Le(w - 11)));
      EXPECT_THAT(world.cursorY, ::testing::AllOf(::testing::Ge(c.inset), ::testing::Le(h - 11)));
    }
  }
}

// --- The timers that set a control ---

// One timer that sets a control to a draw; the control's handler carries it into the world.
struct DrawCase {
  const char* timer;
  int range;  // the timer sets its control to random(range) + offset,
  int offset;
  int lowest;  // which the control holds within [lowest, highest]
  int highest;
  int (*control)();
  void (*expectWorldCarries)(int value);
  bool placesAgentsAnew;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.timer; }

void expectGravitationPresetExactlyFor(int rule) {
  const bool gravitation = rule == 12;
  EXPECT_EQ(Form1->RadioGroupSpace->itemIndex(), gravitation ? 2 : 1);
  EXPECT_EQ(world.agentShape, gravitation ? 2 : 0);
  EXPECT_EQ(world.agentSize, gravitation ? 1 : 10);
  EXPECT_EQ(Form1->RadioGroupTrail->itemIndex(), gravitation ? 3 : 0);
  EXPECT_EQ(Form1->RadioGroupColor->itemIndex(), gravitation ? 12 : 1);
  if (gravitation) {
    EXPECT_EQ(world.independence, 1000);
    EXPECT_FALSE(world.soundOn);
  }
}

const DrawCase drawCases[] = {
    {"TimerColor", 10, 1, 1, 10, [] { return Form1->RadioGroupColor->itemIndex(); },
     [](int mode) {
       EXPECT_EQ(Form1->colorMode(), mode);
       EXPECT_FALSE(world.anaglyph) << "never the 3D view";
     },
     false},
    {"TimerRules", 15, 1, 1, 15, [] { return Form1->RadioGroupRules->itemIndex(); },
     [](int rule) {
       EXPECT_EQ(world.rule, rule);
       expectGravitationPresetExactlyFor(rule);
     },
     false},
    {"TimerRadius", 400, 0, 1, 399, [] { return Form1->TrackBarRadius->value(); },
     [](int radius) {
       EXPECT_EQ(world.sightRadius, radius);
       EXPECT_EQ(Form1->EditRadius->text(), QString::number(radius));
     },
     false},
    {"TimerIndependence", 2000, 1, 1, 2000, [] { return Form1->TrackBarIndependence->value(); },
     [](int independence) {
       EXPECT_EQ(world.independence, independence);
       EXPECT_EQ(world.gravityConstant, independence);
     },
     false},
    {"TimerVariance", 200, 0, 0, 199, [] { return Form1->TrackBarVariance->value(); },
     [](int variance) { EXPECT_EQ(world.variance, variance); }, false},
    {"TimerTrails", 4, 0, 0, 3, [] { return Form1->RadioGroupTrail->itemIndex(); },
     [](int trail) { EXPECT_EQ(Form1->trailMode(), trail); }, false},
    {"TimerPopulation", 675, 20, 20, 694, [] { return Form1->TrackBarPopulation->value(); },
     [](int population) {
       EXPECT_EQ(world.population, population);
       EXPECT_EQ(Form1->EditPop->text(), QString::number(population));
     },
     true},
    {"TimerSize", 47, 2, 2, 48, [] { return Form1->TrackBarSize->value(); },
     [](int size) { EXPECT_EQ(world.agentSize, size); }, false},
};

class DriftDrawTest : public DriftTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DriftDrawTest, SetsItsControlToTheDrawAndTheControlCarriesIt) {
  const DrawCase& c = GetParam();
  changeTimersSelection();  // drift on: the timers run
  QTimer* timer = control<QTimer>(c.timer);
  ASSERT_TRUE(timer->isActive());

  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    swarm::seedRandom(seed);
    const int expected = std::clamp(swarm::random(c.range) + c.offset, c.lowest, c.highest);
    const int before = c.control();
    const swarm::Extended firstAgentX = world.agents[0].x;
    world.iteration = 99;
    swarm::seedRandom(seed);

    HeldTimers::fire(timer);

    const int value = c.control();
    EXPECT_EQ(value, expected);
    EXPECT_THAT(value, ::testing::AllOf(::testing::Ge(c.lowest), ::testing::Le(c.highest)));
    c.expectWorldCarries(value);
    const bool placed = c.placesAgentsAnew && value != before;
    EXPECT_EQ(world.iteration, placed ? 0 : 99);
    EXPECT_EQ(world.agents[0].x != firstAgentX, placed);
  }
}

INSTANTIATE_TEST_SUITE_P(EachTimer, DriftDrawTest, ::testing::ValuesIn(drawCases),
                         [](const auto& info) { return std::string(info.param.timer); });

TEST_F(DriftTest, RadiusDrawOfZeroGivesOneAndNothingWhenAlreadyOne) {
  changeTimersSelection();
  const std::uint32_t zero = seedDrawing(400, 0);
  swarm::seedRandom(zero);
  HeldTimers::fire(Form1->TimerRadius);
  EXPECT_EQ(Form1->TrackBarRadius->value(), 1);
  EXPECT_EQ(world.sightRadius, 1);

  world.sightRadius = 123;  // the slider's handler would set it back to 1
  swarm::seedRandom(zero);
  HeldTimers::fire(Form1->TimerRadius);
  EXPECT_EQ(world.sightRadius, 123) << "the slider stayed at 1, so its handler did not run";
}

TEST_F(DriftTest, RuleTwelveBringsTheGravitationPresetAndSilence) {
  changeTimersSelection();
  swarm::seedRandom(seedDrawing(15, 11));
  HeldTimers::fire(Form1->TimerRules);
  EXPECT_EQ(world.rule, 12);
  expectGravitationPresetExactlyFor(12);
  EXPECT_EQ(Form1->RadioGroupSound->itemIndex(), 0);
  EXPECT_FALSE(Form1->TimerSound->isActive()) << "the beats stop";
}

// --- The timers that act on the world directly ---

TEST_F(DriftTest, ResetPlacesEveryLiveAgentAnew) {
  changeTimersSelection();
  world.iteration = 99;
  const swarm::Extended x0 = world.agents[0].x, xLast = world.agents[world.population - 1].x;
  HeldTimers::fire(Form1->TimerReset);
  EXPECT_EQ(world.iteration, 0);
  EXPECT_NE(world.agents[0].x, x0);
  EXPECT_NE(world.agents[world.population - 1].x, xLast);
}

TEST_F(DriftTest, RefreshWipesTheSurface) {
  changeTimersSelection();
  ASSERT_GT(drawnPixels(), 0);
  HeldTimers::fire(Form1->TimerRefresh);
  EXPECT_EQ(drawnPixels(), 0);
}

TEST_F(DriftTest, OneSecondTimerRunsWithTheOthersAndDoesNothing) {
  changeTimersSelection();
  ASSERT_TRUE(Form1->TimerOneSecond->isActive());
  const swarm::World& now = world;
  const auto before = std::make_tuple(now.iteration, now.population, now.rule, now.cursorX,
                                      now.cursorY, now.agents[0].x, now.agents[0].dx);
  const int pixels = drawnPixels();
  const QString memo = Form1->MemoProbe->toPlainText();
  const std::size_t words = midi_->words.size();

  HeldTimers::fire(Form1->TimerOneSecond);

  EXPECT_EQ(std::make_tuple(now.iteration, now.population, now.rule, now.cursorX, now.cursorY,
                            now.agents[0].x, now.agents[0].dx),
            before);
  EXPECT_EQ(drawnPixels(), pixels);
  EXPECT_EQ(Form1->MemoProbe->toPlainText(), memo);
  EXPECT_EQ(midi_->words.size(), words);
}

// --- Timer events inside a running step ---

TEST_F(DriftTest, PopulationDriftInMidStepEndsTheStepAtTheNewPopulation) {
  const std::uint32_t seed = seedDrawing(675, 30);  // population 50
  whenAgentDrawn(100, [seed] {
    swarm::seedRandom(seed);
    HeldTimers::fire(Form1->TimerPopulation);
    world.stopped = true;
  });

  Form1->RadioGroupTimers->setItemIndex(1);

  EXPECT_EQ(world.population, 50);
  EXPECT_EQ(world.currentAgent, 101) << "the step ended after the agent it was drawing";
}

TEST_F(DriftTest, AnExceptionInATimerHandlerIsShownAndTheTimerGoesOn) {
  int calls = 0;
  QObject::connect(Form1->TimerColor, &QTimer::timeout, Form1, [&calls] {
    if (++calls == 1) throw std::runtime_error("colour drift failed");
  });
  ExceptionBoxReader box;
  bool activeAfterFailure = false;
  stopAfter([&] {
    HeldTimers::fire(Form1->TimerColor);
    activeAfterFailure = Form1->TimerColor->isActive();
    HeldTimers::fire(Form1->TimerColor);
  });

  Form1->RadioGroupTimers->setItemIndex(1);

  EXPECT_EQ(box.shown, QStringList{"colour drift failed"});
  EXPECT_TRUE(activeAfterFailure);
  EXPECT_EQ(calls, 2) << "the timer fired again after the failure";
  EXPECT_TRUE(world.driftOn);
}

}  // namespace
}  // namespace ui_testing
