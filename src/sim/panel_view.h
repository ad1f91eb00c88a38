#pragma once

namespace swarm {

class Canvas;

// One obstacle rectangle as its shape on the window shows it at this moment.
struct ObstacleRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
};

// The few things the simulation reads from, or asks of, the window: control values that have
// no copy in the world, the obstacle shapes, message pumping and sleeping.
class PanelView {
 public:
  virtual ~PanelView() = default;

  virtual int trailMode() const = 0;      // RadioGroupTrail item: 0 "No Trail" .. 3 "Same"
  virtual int colorMode() const = 0;      // RadioGroupColor item, 0..12
  virtual int spaceMode() const = 0;      // RadioGroupSpace item: 0 Bounce, 1 Wrap, 2 Infinite
  virtual int depthPosition() const = 0;  // TrackBarDepth position, 20..200

  static constexpr int ObstacleCount = 3;
  virtual ObstacleRect obstacle(int index) const = 0;  // Shape1..Shape3 as 0..2
  virtual void bringObstaclesToFront() = 0;

  virtual void setSimDelaySliderToMaximum() = 0;

  // Handles every pending window event (input, timers, repaints), then returns whether it
  // handled any: only then may a handler have changed the world.
  virtual bool processMessages() = 0;
  virtual void sleepMilliseconds(int milliseconds) = 0;
};

// The window the simulation is attached to. The program's window sets these once; tests
// attach fakes.
struct Host {
  Canvas* canvas = nullptr;
  PanelView* panel = nullptr;
};

extern Host host;

}  // namespace swarm
