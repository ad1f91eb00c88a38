/*
 * Drives the real main window from its construction to its closing, mostly by triggering its menu
 * actions, and reads the outcome from the global world, the widgets and the pixels of the drawing
 * surface. Triggering Run blocks until the run loop ends, so whatever has to happen during a run
 * is put on a timer beforehand. The action captioned "Run" is named Exit1 and the one captioned
 * "Step" is Run1, which the tests rely on throughout. The last test leaves the swarm aside and
 * checks that a throwing event handler does not end event handling.
 */
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "exception_box.h"
#include "form_fixture.h"
#include "ui/main_window.h"
#include "render/raster_canvas.h"
#include "sim/world.h"
#include "app/application.h"
#include "ui/canvas_widget.h"

namespace ui_testing {
namespace {

using swarm::world;

class MainWindowTest : public FormTest {
 protected:
  // Pixels of the drawing surface that are not black.
  int drawnPixels() const {
    // Compares with opaque black and adds one for each pixel that differs, so 0 means that the
    // whole surface is wiped.
    swarm::RasterCanvas& canvas = Form1->PaintBox1->canvas();
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) count += canvas.pixel(x, y) != 0xFF000000u;
    return count;
  }
};

TEST_F(MainWindowTest, CoversItsScreenAndSizesTheWorldFromIt) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(Form1->geometry(), screen);
  EXPECT_TRUE(Form1->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(Form1->PaintBox1->size(), screen.size());
  const int w = screen.width(), h = screen.height();
  EXPECT_EQ(world.worldWidth, w);
  EXPECT_EQ(world.worldHeight, h);
  EXPECT_EQ(world.cursorX, w / 2);
  EXPECT_EQ(world.cursorY, h / 2);
  // Multiplies before dividing, as integer division drops the remainder: a width of 1024 gives
  // 409, where 1024 / 5 * 2 would give 408.
  EXPECT_EQ(world.body1.x, (2 * w) / 5);
  EXPECT_EQ(world.body2.x, (3 * w) / 5);
  EXPECT_EQ(world.body1.y, h / 2);
  EXPECT_EQ(world.body2.y, h / 2);
  EXPECT_TRUE(world.stopped) << "nothing runs until the user says so";
}

// Window systems put only a full-screen window over their panels and docks; showing it
// must not move or resize what the world was sized from.
TEST_F(MainWindowTest, AsksForFullScreenBeforeShownAndStaysOverTheWholeScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(Form1->windowState() & Qt::WindowFullScreen) << "asked for before it is shown";
  Form1->show();
  // The window system may apply the full-screen state late, so the geometry is compared only once
  // the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  EXPECT_TRUE(Form1->isFullScreen());
  EXPECT_EQ(Form1->geometry(), screen);
  EXPECT_EQ(Form1->PaintBox1->geometry(), QRect(QPoint(0, 0), screen.size()));
  EXPECT_EQ(Form1->GroupBoxControls->pos(), QPoint(8, 8));
  EXPECT_EQ(world.worldWidth, screen.width());
  EXPECT_EQ(world.worldHeight, screen.height());
}

TEST_F(MainWindowTest, ConstructionLeavesTheLiveAgentsRandomisedAndDrawn) {
  EXPECT_EQ(world.iteration, 0);
  for (int i = 0; i < world.population; ++i) {
    EXPECT_EQ(world.agents[i].prevX, world.agents[i].x) << "placed by the final re-randomising";
  }
  // With a population of 300 the live agents are 0 to 299, and this is agents[300], the first
  // dormant one.
  EXPECT_EQ(world.agents[world.population].prevX, 0) << "dormant records only created";
  EXPECT_GT(drawnPixels(), 0);
  EXPECT_EQ(Form1->PaintBox1->canvas().penWidth(), 1);
}

TEST_F(MainWindowTest, ContextMenuHasItsItemsInOrder) {
  QStringList captions;
  QStringList names;
  for (QAction* action : Form1->PopupMenu1->actions()) {
    // The first item has an empty caption too, so separators get a mark of their own to be told
    // apart from it.
    captions << (action->isSeparator() ? "---" : action->text());
    names << (action->menu() ? action->menu()->objectName() : action->objectName());
  }
  // The items that keep a picture or the settings follow the others, after a separator.
  EXPECT_EQ(captions, (QStringList{"", "Run", "Step", "Stop", "Reset", "Clear Screen", "Exit",
                                   "Controls", "---", "Save Picture", "Save Settings…",
                                   "Load Settings…", "Record Melody", "Record Video",
                                   "Full Screen", "Learn MIDI Controls",
                                   "Forget MIDI Controls", "Show Measures"}));
  // Names and captions do not match: "Run" is Exit1, "Step" is Run1, "Stop" is Step1 and "Exit" is
  // Exit2. Code that looks an action up by its name depends on these pairs.
  EXPECT_EQ(names, (QStringList{"", "Exit1", "Run1", "Step1", "Reset1", "ClearScreen1", "Exit2",
                                "Controls1", "", "SavePicture1", "SaveSettings1",
                                "LoadSettings1", "RecordMelody1", "RecordVideo1",
                                "FullScreen1", "LearnMidiControls1", "ForgetMidiControls1",
                                "ShowMeasures1"}));
  QStringList submenu;
  for (QAction* action : Form1->Controls1->actions()) submenu << action->text();
  EXPECT_EQ(submenu, (QStringList{"Hidden", "Visible"}));
  EXPECT_EQ(Form1->Controls1->defaultAction(), Form1->Visible1);
  EXPECT_FALSE(Form1->Hidden1->isCheckable() && Form1->Hidden1->isChecked());
}

TEST_F(MainWindowTest, ResetWipesAfterRandomizingWhileRandomizeAllLeavesAgentsDrawn) {
  const swarm::Extended before = world.agents[0].x + world.agents[0].y;
  // Any count other than 0 will do; it makes the return to 0 visible.
  world.iteration = 40;
  Form1->Reset1->trigger();
  EXPECT_EQ(world.iteration, 0);
  EXPECT_NE(world.agents[0].x + world.agents[0].y, before);
  EXPECT_EQ(drawnPixels(), 0) << "the menu's Reset leaves the surface black";

  // The surface was black just before, so pixels found now come from this click.
  Form1->ButtonReset->click();
  EXPECT_GT(drawnPixels(), 0) << "the button leaves the new places drawn";
}

TEST_F(MainWindowTest, StepFromTheMenuStopsARun) {
  // Set before the run starts, because the next trigger does not return until the loop has ended;
  // the step therefore arrives in the middle of the run.
  QTimer::singleShot(30, [] { Form1->Run1->trigger(); });
  Form1->Exit1->trigger();  // "Run": returns when the loop ends
  EXPECT_TRUE(world.stopped);
  // Running steps add 2 each and keep the count even from 0, and the single step adds 1: ten
  // running steps and the step make 21.
  EXPECT_EQ(world.iteration % 2, 1) << "running steps count twice, the single step once";
}

TEST_F(MainWindowTest, HiddenAndVisibleToggleThePanel) {
  Form1->show();
  Form1->Hidden1->trigger();
  EXPECT_TRUE(Form1->GroupBoxControls->isHidden());
  Form1->Visible1->trigger();
  EXPECT_FALSE(Form1->GroupBoxControls->isHidden());
}

TEST_F(MainWindowTest, ClosingTheWindowEndsEveryRunLoop) {
  struct CloseCase {
    const char* how;
    void (*close)();
  };
  const CloseCase cases[] = {
      {"by the window system", [] { Form1->close(); }},
      {"by Exit", [] { Form1->Exit2->trigger(); }},
      {"by [CLOSE]", [] { Form1->LabelCloseClick(); }},
  };
  for (const CloseCase& c : cases) {
    // The case before has closed the window, so it is shown again, and the count of closes starts
    // over for each way of closing.
    Form1->show();
    midi_->closes = 0;
    bool nestedEnded = false;
    // Fires inside the outer run, and its own trigger blocks in turn, so two loops are active when
    // the close comes at 60 ms. The inner one has to return first, which sets the flag, and only
    // then can the outer one. A loop that outlived the close would keep the test from going on.
    QTimer::singleShot(20, [&] {
      Form1->Exit1->trigger();  // a second Run while the first runs
      nestedEnded = true;
    });
    QTimer::singleShot(60, c.close);
    Form1->Exit1->trigger();
    EXPECT_TRUE(nestedEnded) << c.how;
    EXPECT_TRUE(world.stopped) << c.how;
    EXPECT_FALSE(Form1->isVisible()) << c.how;
    EXPECT_EQ(midi_->closes, 1) << "the MIDI output is closed " << c.how;
  }
}

// An object whose event handler fails, as a faulty handler of the program would.
class FailingHandler : public QObject {
 public:
  // Throws for the posted event alone; other events take the normal path.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("handler failed");
    return QObject::event(e);
  }
};

TEST_F(MainWindowTest, AnExceptionInAHandlerIsShownAndTheEventLoopGoesOn) {
  ExceptionBoxReader box;
  FailingHandler handler;
  // Posted, not called directly, so that the exception arises during the application's own event
  // delivery. Qt takes ownership of the event and deletes it.
  QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(box.shown, QStringList{"handler failed"});

  // A fresh timer event has to get through after the failure, which shows that delivery still
  // works.
  bool laterEventRan = false;
  QTimer::singleShot(0, [&] { laterEventRan = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(laterEventRan);
}

}  // namespace
}  // namespace ui_testing
