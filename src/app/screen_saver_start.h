#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "desktop/command_line.h"
#include "sound/midi_out.h"

// The program as a screen saver's display (--window-id, --root): the swarm drawn into the
// window it is given, drifting, silent and paced unless asked otherwise, until SIGTERM or the
// window's end. Returns the exit status; a window that cannot be used is answered through
// `refuse` with one line.
struct ScreenSaverStart {
  std::function<int(const QString& line)> refuse;
  std::function<std::unique_ptr<swarm::MidiOut>(const desktop::StartOptions&)> midiFor;
};
int runAsScreenSaverDisplay(desktop::StartOptions options, const ScreenSaverStart& start);
