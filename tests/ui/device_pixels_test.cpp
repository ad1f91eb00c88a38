// The canvas at the display's own pixels, on the real window. CTest runs these once for each
// scale factor a desktop commonly uses (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2); run alone they
// check the scale the environment gives.

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <cmath>

#include "kept_files_fixture.h"
#include "render/draw.h"
#include "render/raster_canvas.h"
#include "sim/world.h"
#include "ui/canvas_widget.h"

namespace ui_testing {
namespace {

using swarm::world;

constexpr QRgb Black = 0xFF000000u;

class DevicePixelsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Form1->show();
    Form1->Hidden1Click();  // nothing over the canvas
    QCoreApplication::processEvents();
    world.agentShape = 0;                      // triangles
    Form1->RadioGroupColor->setItemIndex(0);   // each agent's own colour
    Form1->RadioGroupTrail->setItemIndex(3);   // outlined in the same colour
    Form1->PaintBox1->canvas().refresh();
  }

  static double expectedScale() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }
  static swarm::RasterCanvas& canvas() { return Form1->PaintBox1->canvas(); }

  // One agent heading right and a little down, so the triangle's long edges slope.
  static swarm::Agent& placedAgent() {
    swarm::Agent& agent = world.agents[0];
    agent.x = agent.prevX = 120;
    agent.y = agent.prevY = 100;
    agent.dx = 0.9;
    agent.dy = 0.3;
    agent.color = 0xFFFFFF;
    return agent;
  }

  // The window's image, at its device pixels, as it goes to the window system. (The offscreen
  // platform's screen grab is cut to the window's logical size, so it serves only at scale 1.)
  static QImage onScreen() {
    Form1->PaintBox1->repaint();
    QPaintDevice* device = Form1->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->copy();
  }

  // The column's first device pixel that is not black, from the top of the box.
  static int firstLitRow(const QImage& image, int x, int fromY, int toY) {
    for (int y = fromY; y < toY; ++y)
      if (image.pixel(x, y) != Black) return y;
    return -1;
  }
};

TEST_F(DevicePixelsTest, SurfaceIsAtTheWindowsDevicePixels) {
  const double scale = expectedScale();
  ASSERT_DOUBLE_EQ(Form1->devicePixelRatioF(), scale) << "the platform ignored QT_SCALE_FACTOR";
  EXPECT_DOUBLE_EQ(canvas().scale(), scale);
  EXPECT_EQ(canvas().width(), static_cast<int>(std::ceil(Form1->width() * scale - 1e-9)));
  EXPECT_EQ(canvas().height(), static_cast<int>(std::ceil(Form1->height() * scale - 1e-9)));
  EXPECT_EQ(Form1->PaintBox1->size(), Form1->size()) << "the widget stays in logical pixels";
  EXPECT_DOUBLE_EQ(Form1->PaintBox1->image().devicePixelRatio(), scale);
  EXPECT_EQ(world.worldWidth, Form1->width()) << "the world stays in logical pixels";
}

// On the screen, the upper sloped edge of the triangle climbs by device pixels: within one
// logical pixel's column, the first lit device row differs from column to column.
TEST_F(DevicePixelsTest, DrawnAgentsEdgeIsAtDeviceResolution) {
  const double scale = expectedScale();
  swarm::Agent& agent = placedAgent();
  swarm::drawAgent(agent);
  const QImage shown = onScreen();
  ASSERT_EQ(shown.width(), static_cast<int>(std::lround(Form1->width() * scale)));

  // The edge from the left rear corner to the tip; device rows in a box around the agent.
  const swarm::TPoint tip = agent.triangle[0], rear = agent.triangle[1];
  ASSERT_LT(rear.x, tip.x);
  const int top = static_cast<int>((std::min(tip.y, rear.y) - 2) * scale);
  const int bottom = static_cast<int>((std::max(tip.y, rear.y) + 2) * scale);
  // The logical pixel that a device pixel shows, were the logical picture merely enlarged.
  const auto logical = [scale](int device) { return static_cast<int>((device + 0.5) / scale); };
  int steps = 0, stepsInsideALogicalPixel = 0;
  int previous = -1;
  for (int x = static_cast<int>((rear.x + 1) * scale); x < static_cast<int>((tip.x - 1) * scale);
       ++x) {
    const int row = firstLitRow(shown, x, top, bottom);
    ASSERT_GE(row, 0) << "nothing drawn in device column " << x;
    // Where the edge should be, at this column's centre.
    const double along = ((x + 0.5) / scale - rear.x) / double(tip.x - rear.x);
    const double ideal = (rear.y + along * (tip.y - rear.y)) * scale;
    // The outline is a pen of one logical pixel: its stamps may reach that far above the line.
    EXPECT_NEAR(row, ideal, scale + 1.0) << "device column " << x;
    if (previous >= 0 && row != previous) {
      ++steps;
      // Enlarged, the edge could step neither between two device columns of one logical
      // column nor onto a device row in the middle of a logical row.
      if (logical(x) == logical(x - 1) || logical(row) == logical(row - 1))
        ++stepsInsideALogicalPixel;
    }
    previous = row;
  }
  EXPECT_GT(steps, 0) << "the edge does not slope";
  if (scale > 1.0) {
    EXPECT_GT(stepsInsideALogicalPixel, 0) << "the edge steps only at logical pixels";
  }
}

// In every trail-less step an agent is erased before it moves; at a fractional scale that must
// still cover every device pixel its drawing lit.
TEST_F(DevicePixelsTest, ErasedAgentLeavesNothingBehind) {
  for (int size : {3, 10, 27}) {
    world.agentSize = size;
    for (int heading = 0; heading < 16; ++heading) {
      swarm::Agent& agent = placedAgent();
      agent.x += heading * 0.37;
      agent.dx = std::cos(heading * 0.4);
      agent.dy = std::sin(heading * 0.4);
      swarm::drawAgent(agent);
      swarm::eraseAgent(agent);
    }
  }
  const QImage shown = onScreen();
  const swarm::RasterCanvas& surface = canvas();
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      ASSERT_EQ(surface.pixel(x, y), Black) << "device pixel (" << x << ", " << y << ") left";
  const QRect around(static_cast<int>(60 * expectedScale()), static_cast<int>(40 * expectedScale()),
                     static_cast<int>(140 * expectedScale()), static_cast<int>(120 * expectedScale()));
  for (int y = around.top(); y <= around.bottom(); ++y)
    for (int x = around.left(); x <= around.right(); ++x)
      ASSERT_EQ(shown.pixel(x, y), Black) << "on screen at (" << x << ", " << y << ")";
}

// Save Picture keeps the canvas at the display's own pixels, not reduced to logical ones.
class DevicePixelsPictureTest : public KeptFilesTest {};

TEST_F(DevicePixelsPictureTest, SavedPictureHasEveryDevicePixel) {
  Form1->show();
  swarm::Agent& agent = world.agents[0];
  agent.x = agent.prevX = 150;
  agent.y = agent.prevY = 90;
  agent.color = 0xFFFFFF;
  Form1->RadioGroupColor->setItemIndex(0);
  swarm::drawAgent(agent);
  Form1->SavePicture1->trigger();
  const QString path = QDir(picturesFolder).filePath("vantrell-20260304-050607.png");
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(path) || !told.isEmpty(); }));
  ASSERT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
  const QImage saved(path);
  const swarm::RasterCanvas& canvas = Form1->PaintBox1->canvas();
  ASSERT_EQ(saved.size(), QSize(canvas.width(), canvas.height()));
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
  EXPECT_EQ(saved.width(), static_cast<int>(std::ceil(Form1->width() * scale - 1e-9)));
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      ASSERT_EQ(saved.pixel(x, y), canvas.pixel(x, y)) << "(" << x << ", " << y << ")";
}

}  // namespace
}  // namespace ui_testing
