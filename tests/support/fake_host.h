/*
 * Stands in for the canvas and panel that the simulation talks to. FakeCanvas turns drawing calls
 * into CanvasOps stamped with the pen and brush in force at that moment, while FakePanel answers
 * from plain fields that a test sets and counts or lists what it is asked to do. WorldFixture
 * starts each test with a new world and connects the host to its own two fakes.
 */
#pragma once

// A recording canvas and a scriptable panel for testing the simulation without a window.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render/canvas.h"
#include "sim/panel_view.h"
#include "sim/world.h"

namespace swarm::testing {

struct CanvasOp {
  enum Kind { Polygon, MoveTo, LineTo, Ellipse, Refresh } kind;
  // Refresh leaves this empty.
  std::vector<TPoint> points;  // polygon vertices, or the one/two points of the other kinds
  TColor pen = 0;
  int penWidth = 1;
  TColor brush = 0;
  BrushStyle brushStyle = BrushStyle::Solid;
};

class FakeCanvas : public Canvas {
 public:
  void setPenColor(TColor c) override { pen_ = c; }
  TColor penColor() const override { return pen_; }
  void setPenWidth(int w) override { penWidth_ = w; }
  int penWidth() const override { return penWidth_; }
  void setBrushColor(TColor c) override { brush_ = c; }
  TColor brushColor() const override { return brush_; }
  void setBrushStyle(BrushStyle s) override { style_ = s; }
  BrushStyle brushStyle() const override { return style_; }

  void polygon(const TPoint* points, int lastIndex) override {
    // lastIndex is the last vertex's index, not a count: 3 means four points, hence the + 1.
    record(CanvasOp::Polygon, std::vector<TPoint>(points, points + lastIndex + 1));
  }
  void moveTo(int x, int y) override { record(CanvasOp::MoveTo, {{x, y}}); }
  void lineTo(int x, int y) override { record(CanvasOp::LineTo, {{x, y}}); }
  void ellipse(int x1, int y1, int x2, int y2) override {
    record(CanvasOp::Ellipse, {{x1, y1}, {x2, y2}});
  }
  void refresh() override { record(CanvasOp::Refresh, {}); }

  std::vector<CanvasOp> ops;

 private:
  void record(CanvasOp::Kind kind, std::vector<TPoint> points) {
    // The braces fill CanvasOp by position, so this order must follow the order of its fields.
    if (recording) ops.push_back({kind, std::move(points), pen_, penWidth_, brush_, style_});
  }

 public:
  // While this is false no ops are added, but the setters still work, so ops recorded later carry
  // the current pen and brush.
  bool recording = true;

 private:
  TColor pen_ = 0;
  int penWidth_ = 1;
  TColor brush_ = 0xFFFFFF;
  BrushStyle style_ = BrushStyle::Solid;
};

class FakePanel : public PanelView {
 public:
  int trail = 0;
  int color = 1;
  int space = 1;
  int depth = 150;
  ObstacleRect obstacles[ObstacleCount] = {};

  int processMessagesCalls = 0;
  int frontCalls = 0;
  int sliderToMaxCalls = 0;
  std::vector<int> sleeps;
  // Runs inside processMessages, as a handler would between two agents.
  std::function<void()> onProcessMessages;
  // Runs inside sleepMilliseconds, after the sleep is recorded.
  std::function<void(int)> onSleep;

  int trailMode() const override { return trail; }
  int colorMode() const override { return color; }
  int spaceMode() const override { return space; }
  int depthPosition() const override { return depth; }
  // The index must be from 0 to ObstacleCount - 1.
  ObstacleRect obstacle(int index) const override { return obstacles[index]; }
  void bringObstaclesToFront() override { ++frontCalls; }
  void setSimDelaySliderToMaximum() override { ++sliderToMaxCalls; }
  bool processMessages() override {
    // Counting comes first, so a handler sees its own call included. The result tells only whether
    // a handler was set, not what it did.
    ++processMessagesCalls;
    if (!onProcessMessages) return false;
    onProcessMessages();
    return true;
  }
  void sleepMilliseconds(int ms) override {
    sleeps.push_back(ms);
    if (onSleep) onSleep(ms);
  }
};

// Fresh world, attached to a fake canvas and panel, for each test.
class WorldFixture : public ::testing::Test {
 protected:
  // A derived SetUp has to call this before it changes the world, because the assignment discards
  // earlier changes.
  void SetUp() override {
    world = World{};
    host.canvas = &canvas;
    host.panel = &panel;
  }
  void TearDown() override {
    // The fakes are destroyed with the fixture, so the host must not keep pointers to them.
    host.canvas = nullptr;
    host.panel = nullptr;
  }

  FakeCanvas canvas;
  FakePanel panel;
};

}  // namespace swarm::testing
