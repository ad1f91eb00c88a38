/*
 * Ties the run buttons to the simulation: running clears the screen before entering the loop,
 * stopping only raises a flag.
 */
#include "render/draw.h"
#include "sim/step.h"
#include "sim/world.h"
#include "ui/main_window.h"

using swarm::world;

void TForm1::ButtonRunClick() {
  swarm::clearScreen();
  swarm::runLoop();
}

void TForm1::ButtonStepClick() { swarm::stepCommand(); }

void TForm1::ButtonStopClick() { world.stopped = true; }

void TForm1::ButtonResetClick() { swarm::randomizeAll(); }
