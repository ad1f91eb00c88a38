#include "render/colour.h"

#include "sim/panel_view.h"
#include "sim/steering.h"

namespace swarm {

const char* const colourModeCaptions[ColourModeCount] = {
    "0) Assigned Agent Color",
    "1) Speed in Colors",
    "2) Speed in Grays",
    "3) Iterations in Colors (Sync)",
    "4) Iterations in Grays (Sync)",
    "5) Iterations in Colors (Async)",
    "6) Iterations in Grays (Async)",
    "7) Directions in Colors",
    "8) Directions in Grays",
    "9) Neighbors in Colors",
    "10) Neighbors in Grays",
    "11) Red/Cyan 3D Anaglyph",
    "12) Assigned Agent Tag",
};

namespace {

constexpr TColor HighlightWhite = 0xFFFFFF;

// The palettes and mode inputs compute in 32-bit integers that wrap on overflow; doing each
// operation in 64 bits and wrapping the result keeps that well defined (including
// INT32_MIN mod -1, which would trap in 32 bits).
std::int32_t wrap32(std::int64_t value) { return static_cast<std::int32_t>(value); }

std::int32_t wrappingSum(std::int32_t a, std::int32_t b) {
  return wrap32(static_cast<std::int64_t>(a) + b);
}

std::int32_t wrappingProduct(std::int32_t a, std::int32_t b) {
  return wrap32(static_cast<std::int64_t>(a) * b);
}

// Where value mod range falls on a scale of `steps`: v * steps / range, truncated, with the
// remainder and the quotient taking the sign of the dividend (as C++ does).
std::int32_t paletteStep(std::int32_t value, std::int32_t range, std::int32_t steps) {
  const std::int64_t divisor = range == 0 ? 1 : range;
  const std::int32_t v = wrap32(value % divisor);
  return wrap32(wrappingProduct(v, steps) / divisor);
}

// Only the low 8 bits of a component count, so a negative one wraps (-39 becomes 217).
TColor lowByte(std::int32_t component) { return static_cast<std::uint8_t>(component); }

TColor rgb(std::int32_t r, std::int32_t g, std::int32_t b) {
  return lowByte(r) | lowByte(g) << 8 | lowByte(b) << 16;
}

// How one component behaves across a 256-step band of the rainbow.
enum class Ramp { Off, Full, Up, Down };

struct RainbowBand {
  Ramp r, g, b;
};

constexpr int RainbowBandWidth = 256;
constexpr RainbowBand rainbowBands[] = {
    {Ramp::Off, Ramp::Off, Ramp::Up},     // black to blue (negative steps land here too)
    {Ramp::Off, Ramp::Up, Ramp::Full},    // blue to cyan
    {Ramp::Off, Ramp::Full, Ramp::Down},  // cyan to green
    {Ramp::Up, Ramp::Full, Ramp::Off},    // green to yellow
    {Ramp::Full, Ramp::Down, Ramp::Off},  // yellow to red
    {Ramp::Full, Ramp::Off, Ramp::Up},    // red to magenta
    {Ramp::Full, Ramp::Up, Ramp::Full},   // magenta to white (and on, for steps past 1791)
};
constexpr int RainbowBandCount = sizeof rainbowBands / sizeof rainbowBands[0];
constexpr int RainbowSteps = RainbowBandCount * RainbowBandWidth;

std::int32_t rampValue(Ramp ramp, std::int32_t stepInBand) {
  switch (ramp) {
    case Ramp::Off: return 0;
    case Ramp::Full: return 255;
    case Ramp::Up: return stepInBand;
    case Ramp::Down: return 255 - stepInBand;
  }
  return 0;
}

int rainbowBandOf(std::int32_t t) {
  if (t < RainbowBandWidth) return 0;
  const int band = t / RainbowBandWidth;
  return band < RainbowBandCount ? band : RainbowBandCount - 1;
}

// The value and range that a colour mode hands to its palette.
struct PaletteInput {
  std::int32_t value;
  std::int32_t range;
};

PaletteInput speedInput(const Agent& agent) {
  return {truncToInt(speed(agent) * 300), world.colorRange};
}

// Every agent of a step gets the same colour.
PaletteInput syncIterationInput(const Agent&) {
  return {wrappingSum(world.iteration, 10), wrappingProduct(world.colorRange, 3)};
}

// Five counts per index, so a colour wave runs through the population.
PaletteInput asyncIterationInput(const Agent& agent) {
  return {wrappingSum(wrappingProduct(agent.who, 5), world.iteration),
          wrappingProduct(world.population, 5)};
}

// Headings in -pi..pi become -14..614; those below -3 are negative and wrap in the palettes.
PaletteInput headingInput(const Agent& agent) {
  return {truncToInt((heading(agent) + 3) * 100), 628};
}

PaletteInput neighbourInput(const Agent&) {
  return {wrappingSum(world.neighborCount, 5), world.maxNeighbors};
}

PaletteInput tagInput(const Agent& agent) {
  return {wrappingSum(agent.who, 2), wrappingSum(world.population, 2)};
}

using FillRule = TColor (*)(const Agent&);

template <TColor (*palette)(std::int32_t, std::int32_t), PaletteInput (*input)(const Agent&)>
TColor paletteFill(const Agent& agent) {
  const PaletteInput in = input(agent);
  return palette(in.value, in.range);
}

TColor assignedFill(const Agent& agent) { return agent.color; }

// The anaglyph view (and a group with nothing selected) picks no fill colour.
TColor keepDrawColor(const Agent&) { return world.drawColor; }

constexpr FillRule fillRules[ColourModeCount] = {
    assignedFill,
    paletteFill<rainbowColor, speedInput>,
    paletteFill<grayColor, speedInput>,
    paletteFill<rainbowColor, syncIterationInput>,
    paletteFill<grayColor, syncIterationInput>,
    paletteFill<rainbowColor, asyncIterationInput>,
    paletteFill<grayColor, asyncIterationInput>,
    paletteFill<rainbowColor, headingInput>,
    paletteFill<grayColor, headingInput>,
    paletteFill<rainbowColor, neighbourInput>,
    paletteFill<grayColor, neighbourInput>,
    keepDrawColor,
    paletteFill<rainbowColor, tagInput>,
};

}  // namespace

TColor rainbowColor(std::int32_t value, std::int32_t range) {
  const std::int32_t t = paletteStep(value, range, RainbowSteps);
  const int bandIndex = rainbowBandOf(t);
  const RainbowBand& band = rainbowBands[bandIndex];
  const std::int32_t stepInBand = t - bandIndex * RainbowBandWidth;
  return rgb(rampValue(band.r, stepInBand), rampValue(band.g, stepInBand),
             rampValue(band.b, stepInBand));
}

TColor grayColor(std::int32_t value, std::int32_t range) {
  const std::int32_t k = paletteStep(value, range, 255);
  return rgb(k, k, k);
}

TColor chooseDrawColor(const Agent& agent) {
  const int mode = host.panel->colorMode();
  if (mode < 0 || mode >= ColourModeCount) return keepDrawColor(agent);
  return fillRules[mode](agent);
}

TColor brushColorFor(const Agent& agent, TColor drawColor) {
  const bool voiced = agent.who == world.voicedAgent1 || agent.who == world.voicedAgent2;
  return world.soundOn && voiced ? HighlightWhite : drawColor;
}

}  // namespace swarm
