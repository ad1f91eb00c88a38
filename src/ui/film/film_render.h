#pragma once

#include "desktop/command_line.h"

// Renders a film of the swarm without a window (--render): the world takes the film's size,
// the swarm runs from the start settings (or the saved ones) on the film's own clock, and
// every frame and note goes into the film file. Returns the program's exit status: 0 for a
// film written whole or stopped by the user (Ctrl+C, SIGTERM) and kept as far as it came,
// 1 when it could not be written, 2 when the settings file is refused.
// The application object must exist, on a platform that needs no display.
int renderFilm(const desktop::StartOptions& options);
