// The drawing and colour controls: shape, pen width, the bulk colour assignments and the
// colour dialog.

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <functional>

#include "render/raster_canvas.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/form_fixture.h"

namespace ui_testing {
namespace {

using swarm::world;

constexpr swarm::TColor Cyan = 0xFFFF00, Magenta = 0xFF00FF, Yellow = 0x00FFFF, Gray = 0x808080;

TEST_F(FormTest, ShapeGroupSetsTheAgentShape) {
  panel().RadioGroupAgentViz->setItemIndex(2);
  EXPECT_EQ(world.agentShape, 2);
  panel().RadioGroupAgentViz->setItemIndex(1);
  EXPECT_EQ(world.agentShape, 1);
}

TEST_F(FormTest, PenWidthGroupSetsTheCanvasPen) {
  panel().RadioGroupPenWidth->setItemIndex(3);
  EXPECT_EQ(paintBox().canvas().penWidth(), 4);
  panel().RadioGroupPenWidth->setItemIndex(1);
  EXPECT_EQ(paintBox().canvas().penWidth(), 2);
}

// Six live agents as square boxes at known, separate places, so that each one's fill can be
// read from the surface.
class AssignColoursTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    panel().TrackBarPopulation->setValue(6);
    panel().RadioGroupAgentViz->setItemIndex(1);
    world.soundOn = false;  // voiced agents would be filled white
    for (int i = 0; i < 8; ++i) {
      swarm::Agent& a = world.agents[i];
      a.x = a.prevX = 60 + 70 * i;
      a.y = a.prevY = 100;
      a.z = world.worldHeight / 2;
      a.dx = 1;
      a.dy = 0;
      a.color = 0x123456;
    }
  }

  // Whether the surface shows this colour at agent i's centre.
  bool filledWith(int i, swarm::TColor colour) {
    const swarm::Agent& a = world.agents[i];
    return paintBox().canvas().pixel(int(a.x), int(a.y)) ==
           swarm::RasterCanvas::toPixel(colour);
  }
};

TEST_F(AssignColoursTest, CmygColoursTheLiveAgentsInTurnAndSelectsAssignedColours) {
  panel().ButtonSetAllToCMYG->click();

  const swarm::TColor expected[] = {Cyan, Magenta, Yellow, Gray, Cyan, Magenta};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(world.agents[i].color, expected[i]) << "agent " << i;
    EXPECT_TRUE(filledWith(i, expected[i])) << "agent " << i;
  }
  EXPECT_EQ(world.agents[6].color, 0x123456u);  // not live: keeps its colour
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 0);
}

TEST_F(AssignColoursTest, CmygFromTheAnaglyphViewLeavesEveryAgentFilled) {
  panel().RadioGroupColor->setItemIndex(11);
  ASSERT_TRUE(world.anaglyph);

  panel().ButtonSetAllToCMYG->click();

  EXPECT_FALSE(world.anaglyph);
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 0);
  const swarm::TColor expected[] = {Cyan, Magenta, Yellow, Gray, Cyan, Magenta};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(filledWith(i, expected[i])) << "agent " << i;
}

TEST_F(AssignColoursTest, GrayColoursEveryLiveAgentGray) {
  panel().ButtonSetAllToGray->click();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(world.agents[i].color, Gray) << "agent " << i;
    EXPECT_TRUE(filledWith(i, Gray)) << "agent " << i;
  }
  EXPECT_EQ(world.agents[6].color, 0x123456u);
  EXPECT_EQ(panel().RadioGroupColor->itemIndex(), 0);
}

TEST_F(AssignColoursTest, ClearScreenWipesTheAgentsAway) {
  panel().ButtonSetAllToGray->click();
  ASSERT_TRUE(filledWith(0, Gray));
  panel().ButtonClear->click();
  EXPECT_TRUE(filledWith(0, 0x000000));
}

// --- The colour dialog ---

// Runs `act` on the colour dialog once its modal loop is running; the button's click does not
// return until the dialog is closed.
void whenDialogOpens(std::function<void(QColorDialog*)> act, int attemptsLeft = 1000) {
  QTimer::singleShot(0, [act, attemptsLeft] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (dialog) return act(dialog);
    if (attemptsLeft > 0) whenDialogOpens(act, attemptsLeft - 1);
  });
}

class ColorDialogTest : public FormTest {
 protected:
  // Opens the dialog from its button; `close` sees the colour it opened with and closes it.
  QColor openDialog(std::function<void(QColorDialog*)> close) {
    QColor openedWith;
    bool opened = false;
    whenDialogOpens([&](QColorDialog* dialog) {
      opened = true;
      openedWith = dialog->currentColor();
      close(dialog);
    });
    panel().ButtonSelectColor->click();
    EXPECT_TRUE(opened);
    return openedWith;
  }

  static std::function<void(QColorDialog*)> confirm(QColor colour) {
    return [colour](QColorDialog* dialog) {
      dialog->setCurrentColor(colour);
      dialog->accept();
    };
  }
  static std::function<void(QColorDialog*)> cancelAfterTrying(QColor colour) {
    return [colour](QColorDialog* dialog) {
      dialog->setCurrentColor(colour);
      dialog->reject();
    };
  }
};

TEST_F(ColorDialogTest, CancellingChangesNothing) {
  const QColor openedWith = openDialog(cancelAfterTrying(QColor(200, 0, 0)));
  EXPECT_EQ(openedWith, QColor(Qt::black));  // the first time
  EXPECT_EQ(world.chosenColor, 0xFFFFFFu);
  EXPECT_EQ(panel().ShapeColor->brushColor(), QColor(Qt::white));
}

TEST_F(ColorDialogTest, ConfirmingSetsTheChosenColourAndTheSwatch) {
  openDialog(confirm(QColor(10, 20, 30)));
  EXPECT_EQ(world.chosenColor, 0x1E140Au);  // red in the low byte
  EXPECT_EQ(panel().ShapeColor->brushColor(), QColor(10, 20, 30));
}

TEST_F(ColorDialogTest, ReopensWithTheColourItLastReturnedNotACancelledOne) {
  openDialog(confirm(QColor(10, 20, 30)));
  const QColor second = openDialog(cancelAfterTrying(QColor(0, 200, 0)));
  const QColor third = openDialog(cancelAfterTrying(QColor(0, 0, 200)));
  EXPECT_EQ(second, QColor(10, 20, 30));
  EXPECT_EQ(third, QColor(10, 20, 30));
  EXPECT_EQ(world.chosenColor, 0x1E140Au);
  EXPECT_EQ(panel().ShapeColor->brushColor(), QColor(10, 20, 30));
}

}  // namespace
}  // namespace ui_testing
