/*
 * Works out an agent's outline points, stores them in the agent and draws through host.canvas.
 * eraseAgent() computes nothing and paints over the stored polygons, so it must run before the
 * next drawAgent() replaces them. The pen, the brush, world.drawColor and world.lastColor carry
 * over from one agent to the next, so the order of drawing can show in the result.
 */
#include "render/draw.h"

#include "render/canvas.h"
#include "render/colour.h"
#include "sim/message_pump.h"
#include "sim/panel_view.h"

namespace swarm {
namespace {

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;

enum TrailMode { NoTrail = 0, BlackTrail = 1, LastTrail = 2, SameTrail = 3 };
enum AgentShape { Triangle = 0, Box = 1, Line = 2 };

TPoint point(Extended x, Extended y) { return {truncToInt(x), truncToInt(y)}; }

// The three unrounded x coordinates of the triangle, tip first; the cyan copy shifts them.
struct TriangleXs {
  Extended tip, second, third;
};

// The tip lies s along (dx, dy), the other corners s back and h to either side. With s = 8, h = 4
// and a.x = 100, a direction of (1, 0) gives 108, 92, 92 and (0, 1) gives 100, 104, 96.
TriangleXs triangleXs(const Agent& a, int s, int h) {
  return {s * a.dx + a.x, (a.x - s * a.dx) + h * a.dy, (a.x - s * a.dx) - h * a.dy};
}

void outlineTriangleClear(const TPoint* points, TColor pen) {
  Canvas& canvas = *host.canvas;
  canvas.setPenColor(pen);
  // Keeps the second triangle of a pair from filling over the first.
  canvas.setBrushStyle(BrushStyle::Clear);
  canvas.polygon(points, 2);
}

void drawAnaglyphPair(Agent& agent) {
  outlineTriangleClear(agent.triangle, clRed);
  computeCyanTriangle(agent);
  outlineTriangleClear(agent.cyanTriangle, world.cyanColor);
}

void setTrailPen(int trailMode) {
  Canvas& canvas = *host.canvas;
  switch (trailMode) {
    case BlackTrail: canvas.setPenColor(clBlack); break;
    case LastTrail: canvas.setPenColor(world.lastColor); break;
    case SameTrail: canvas.setPenColor(world.drawColor); break;
    default: break;  // "No Trail" keeps the background pen left by the erase
  }
}

void drawNormalView(Agent& agent) {
  Canvas& canvas = *host.canvas;
  world.drawColor = chooseDrawColor(agent);
  // Here lastColor still holds the colour of the agent drawn before: with LastTrail, a blue agent
  // after a red one gets a red outline. Updating lastColor first would lose that.
  setTrailPen(host.panel->trailMode());
  world.lastColor = world.drawColor;
  canvas.setBrushColor(brushColorFor(agent, world.drawColor));
  switch (world.agentShape) {
    case Box: canvas.polygon(agent.box, 3); break;
    case Line:
      canvas.moveTo(truncToInt(agent.prevX), truncToInt(agent.prevY));
      canvas.lineTo(truncToInt(agent.x), truncToInt(agent.y));
      break;
    default: canvas.polygon(agent.triangle, 2); break;
  }
}

}  // namespace

// Fills in both triangle and box whichever is selected, so a change of agentShape finds current
// points. The box ignores the direction and is 2 * s wide.
void computeShapePoints(Agent& a) {
  const int s = world.agentSize;
  const int h = s / 2;
  const TriangleXs xs = triangleXs(a, s, h);
  a.triangle[0] = point(xs.tip, s * a.dy + a.y);
  a.triangle[1] = point(xs.second, (a.y - s * a.dy) - h * a.dx);
  a.triangle[2] = point(xs.third, (a.y - s * a.dy) + h * a.dx);
  a.box[0] = point(s + a.x, s + a.y);
  a.box[1] = point(a.x - s, s + a.y);
  a.box[2] = point(a.x - s, a.y - s);
  a.box[3] = point(s + a.x, a.y - s);
}

void computeCyanTriangle(Agent& a) {
  const int s = world.agentSize;
  const int h = s / 2;
  // Zero at half the world's height; with worldHeight 600, z 100 and depth3d 20 the copy moves 10
  // pixels to the right.
  const Extended shift = (world.worldHeight / 2 - a.z) / world.depth3d;
  const TriangleXs xs = triangleXs(a, s, h);
  // The y values come from agent.triangle, so computeShapePoints() has to run first.
  a.cyanTriangle[0] = {truncToInt(xs.tip + shift), a.triangle[0].y};
  a.cyanTriangle[1] = {truncToInt(xs.second + shift), a.triangle[1].y};
  a.cyanTriangle[2] = {truncToInt(xs.third + shift), a.triangle[2].y};
}

void drawAgent(Agent& agent) {
  computeShapePoints(agent);
  if (world.anaglyph) {
    drawAnaglyphPair(agent);
  } else {
    drawNormalView(agent);
  }
}

void eraseAgent(Agent& agent) {
  Canvas& canvas = *host.canvas;
  // The pen needs the background colour too, or the polygon's outline would stay visible.
  canvas.setPenColor(world.backgroundColor);
  canvas.setBrushColor(world.backgroundColor);
  canvas.setBrushStyle(BrushStyle::Solid);
  if (world.anaglyph) {
    canvas.polygon(agent.triangle, 2);
    canvas.polygon(agent.cyanTriangle, 2);
  } else if (world.agentShape == Box) {
    canvas.polygon(agent.box, 3);
  } else {
    canvas.polygon(agent.triangle, 2);
  }
}

void redrawAllAgents() {
  host.canvas->refresh();
  for (int i = 0; i < world.population; ++i) {
    drawAgent(world.agents[i]);
    yieldBetweenAgents();
  }
}

void clearScreen() { host.canvas->refresh(); }

// Stores no points in the body, so eraseAgent() does not remove the marker.
void drawBodyMarker(const Agent& body) {
  host.canvas->ellipse(truncToInt(body.x - 10), truncToInt(body.y - 10), truncToInt(body.x + 10),
                       truncToInt(body.y + 10));
}

}  // namespace swarm
