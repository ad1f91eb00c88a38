#include "render/draw.h"
#include "sim/step.h"
#include "sim/world.h"
#include "ui/main_window.h"

using swarm::world;

void TForm1::ButtonRunClick() {
  swarm::clearScreen();
  swarm::runLoop();
}

// During a run the nested step finishes the interrupted one, and the loop ends after it.
void TForm1::ButtonStepClick() {
  world.stopped = true;
  swarm::simulationStep();
}

void TForm1::ButtonStopClick() { world.stopped = true; }

void TForm1::ButtonResetClick() { swarm::randomizeAll(); }
