#pragma once

#include "ui/panel/panel_layout.h"

// Names under which assistive technology reads the panel's sliders and boxes. Radio groups
// name themselves after their captions; buttons and radio items are read by their text.
void nameForScreenReaders(ControlPanel& panel);

// Renames every slider and its read-out after its label, which the rule preset may change.
void nameSlidersAfterTheirLabels(ControlPanel& panel);
