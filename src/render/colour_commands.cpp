#include "render/colour_commands.h"

#include "render/colour.h"
#include "render/draw.h"
#include "sim/message_pump.h"
#include "sim/world.h"

namespace swarm {
namespace {

constexpr TColor Cyan = 0xFFFF00;
constexpr TColor Magenta = 0xFF00FF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Gray = 0x808080;

constexpr TColor cmygColours[] = {Cyan, Magenta, Yellow, Gray};

TColor patternColour(ColourPattern pattern, int index) {
  if (pattern == ColourPattern::Gray) return Gray;
  return cmygColours[index % 4];
}

}  // namespace

void colourModeChanged(int item) {
  clearScreen();
  world.anaglyph = item == AnaglyphColourMode;
  // Erasing each agent before its redraw also leaves the brush solid for the normal view,
  // after the anaglyph view drew outlines only.
  for (int i = 0; i < world.population; ++i) {
    eraseAgent(world.agents[i]);
    drawAgent(world.agents[i]);
    yieldBetweenAgents();
  }
}

void assignColours(ColourPattern pattern, const std::function<void()>& selectAssignedColourMode) {
  // population is re-read every turn: a handler run between two agents may have changed it.
  for (int i = 0; i < world.population; ++i) {
    world.agents[i].color = patternColour(pattern, i);
    selectAssignedColourMode();
    drawAgent(world.agents[i]);
    yieldBetweenAgents();
  }
}

int cyanLevelChanged(int position) {
  const int level = 255 - position;
  world.cyanColor = static_cast<TColor>(level) << 8 | static_cast<TColor>(level) << 16;
  return level;
}

int colourRangeChanged(int position) {
  world.colorRange = position;
  return world.colorRange;
}

}  // namespace swarm
