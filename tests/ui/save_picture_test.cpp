// Save Picture: the surface as it stands, as a PNG in the Pictures folder under a name that
// never replaces another, with a line that names the file over the window for two seconds.

#include <sys/resource.h>

#include <QImage>
#include <QLabel>
#include <csignal>
#include <optional>

#include "kept_files_fixture.h"
#include "support/full_disk.h"
#include "render/draw.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/shift_state.h"

namespace ui_testing {
namespace {

using swarm::world;

class SavePictureTest : public KeptFilesTest {
 public:
  QLabel* confirmation() const { return control<QLabel>("ConfirmationOverlay"); }

  // Saves from the menu and waits for the file, or for the message that there is none.
  void savePicture() {
    const int toldBefore = told.size();
    confirmation()->hide();
    Form1->SavePicture1->trigger();
    ASSERT_TRUE(waitUntil([&] { return !confirmation()->isHidden() || told.size() > toldBefore; }));
  }

  QStringList picturesSaved() const {
    return QDir(picturesFolder).entryList({"*.png"}, QDir::Files, QDir::Name);
  }

  QString picturePath(const char* name) const { return QDir(picturesFolder).filePath(name); }
};

// Agents drawn where the panel and a visible obstacle cover the surface: the file shows the
// agents there, as the surface holds them, and neither the panel nor the grey shape.
TEST_F(SavePictureTest, WritesTheSurfaceItselfWithoutThePanelOrTheObstacles) {
  Form1->show();
  Form1->RadioGroupAgentViz->setItemIndex(1);  // square boxes, easy to find
  const QPoint underPanel = Form1->GroupBoxControls->geometry().center();
  Form1->PaintBox1MouseDown(ssCtrl | ssLeft, 600, 500);  // Shape1 over (585, 485)
  ASSERT_TRUE(Form1->Shape1->isVisible());
  const QPoint underObstacle = Form1->Shape1->geometry().center();
  for (int i = 0; const QPoint at : {underPanel, underObstacle}) {
    swarm::Agent& agent = world.agents[i++];
    agent.x = agent.prevX = at.x();
    agent.y = agent.prevY = at.y();
    swarm::drawAgent(agent);
  }
  const QImage surface = Form1->PaintBox1->image().copy();
  ASSERT_NE(surface.pixel(underPanel), qRgb(0, 0, 0)) << "an agent is drawn under the panel";
  ASSERT_NE(surface.pixel(underObstacle), qRgb(0, 0, 0)) << "and one under the obstacle";

  savePicture();
  ASSERT_EQ(picturesSaved(), QStringList{"vantrell-20260304-050607.png"});
  const QImage saved(picturePath("vantrell-20260304-050607.png"));
  ASSERT_EQ(saved.size(), Form1->PaintBox1->size());
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == surface)
      << "every pixel as on the surface";
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

TEST_F(SavePictureTest, TakesTheNextFreeNameAndLeavesEarlierFilesAlone) {
  QDir().mkpath(picturesFolder);
  writeFile(picturePath("vantrell-20260304-050607.png"), "someone else's file");
  savePicture();
  savePicture();
  EXPECT_EQ(picturesSaved(),
            (QStringList{"vantrell-20260304-050607-2.png", "vantrell-20260304-050607-3.png",
                         "vantrell-20260304-050607.png"}));
  EXPECT_EQ(contentsOf(picturePath("vantrell-20260304-050607.png")), "someone else's file");
  EXPECT_FALSE(QImage(picturePath("vantrell-20260304-050607-3.png")).isNull());
}

// The line lies over the window and is gone when its timer runs out; the surface beneath
// never holds it.
TEST_F(SavePictureTest, ConfirmationNamesTheFileOverTheSurfaceAndGoesWithItsTimer) {
  Form1->show();
  const QImage surfaceBefore = Form1->PaintBox1->image().copy();
  savePicture();
  QLabel* line = confirmation();
  ASSERT_FALSE(line->isHidden());
  EXPECT_TRUE(line->text().contains("vantrell-20260304-050607.png")) << line->text().toStdString();
  EXPECT_TRUE(Form1->rect().contains(line->geometry()));
  EXPECT_TRUE(Form1->PaintBox1->image() == surfaceBefore) << "nothing is drawn into the surface";

  auto* timer = control<QTimer>("TimerConfirmation");
  EXPECT_EQ(timer->interval(), 2000);
  HeldTimers::fire(timer);
  EXPECT_TRUE(line->isHidden());
}

// Stops the run loop from inside it once `ready` holds.
void stopWhen(std::function<bool()> ready) {
  QMetaObject::invokeMethod(
      Form1, [ready] { ready() ? void(world.stopped = true) : stopWhen(ready); },
      Qt::QueuedConnection);
}

TEST_F(SavePictureTest, SavingWhileTheSwarmRunsKeepsItRunning) {
  int iterationAtSave = -1;
  QMetaObject::invokeMethod(
      Form1,
      [&] {
        iterationAtSave = world.iteration;
        Form1->SavePicture1->trigger();
        stopWhen([&] { return !confirmation()->isHidden() && world.iteration > iterationAtSave + 3; });
      },
      Qt::QueuedConnection);
  Form1->ButtonRunClick();  // returns when the loop ends
  EXPECT_GT(world.iteration, iterationAtSave + 3);
  EXPECT_EQ(picturesSaved().size(), 1);
}

// --- A picture that cannot be kept ---

using swarm::testing::FullDisk;

struct FailingPicture {
  const char* name;
  std::function<void(SavePictureTest&)> arrange;
  bool diskFull = false;
};

void PrintTo(const FailingPicture& c, std::ostream* os) { *os << c.name; }

class PictureFailureTest : public SavePictureTest,
                           public ::testing::WithParamInterface<FailingPicture> {};

TEST_P(PictureFailureTest, IsToldWithTheFolderAndLeavesNoFile) {
  GetParam().arrange(*this);
  std::optional<FullDisk> full;
  if (GetParam().diskFull) full.emplace(100);
  savePicture();
  full.reset();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(picturesFolder))) << told[0].toStdString();
  EXPECT_TRUE(confirmation()->isHidden());
  EXPECT_TRUE(!QDir(picturesFolder).exists() || QDir(picturesFolder).isEmpty())
      << QDir(picturesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
             .join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFailureTest,
    ::testing::Values(
        // A file where the folder should be: the folder cannot be made, whoever runs this.
        FailingPicture{"folder_cannot_be_made",
                       [](SavePictureTest& t) {
                         t.writeFile(t.inHome("Blocked"), "a file, not a folder");
                         t.picturesFolder = t.inHome("Blocked/Pictures");
                       }},
        FailingPicture{"full_disk", [](SavePictureTest&) {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui_testing
