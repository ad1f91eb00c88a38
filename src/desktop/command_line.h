#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/panel_choices.h"

#include "sim/agent_capacity.h"
#include "sim/neighbour_search.h"

// The program's command line. Parsing is a pure function of the arguments, so that --help,
// --version and every mistake are answered before the program needs a display; what needs the
// window system (the screens) is checked once the application object exists.
namespace desktop {

// A film rendered offline instead of the window: where it goes, how long it runs, and its
// frames. The defaults are those of a render that names only its file and duration.
struct RenderOptions {
  QString file;                 // empty: no render, the window opens
  double durationSeconds = 0;   // of the film, more than 0 and at most a day
  int fps = 60;                 // frames per second, 1 to 240
  int width = 1920;             // of each frame in pixels: even, 320 to 7680
  int height = 1080;            // even, 240 to 4320
  int stepsPerSecond = 300;     // how fast the swarm moves in the film with no Sim Delay
  bool operator==(const RenderOptions&) const = default;
};

// Drawing into an existing X11 window instead of a window of the program's own, as a screen
// saver asks its display programs to.
struct ScreenSaverOptions {
  enum class Target { None, WindowId, Root };
  Target target = Target::None;
  std::uint32_t windowId = 0;  // for WindowId
  bool noDrift = false;        // stay still instead of starting in drift mode
  bool sound = false;          // sound on, which this mode otherwise leaves off
  bool active() const { return target != Target::None; }
  bool operator==(const ScreenSaverOptions&) const = default;
};

// The live swarm's steps a second in screen-saver mode when --steps-per-second is not given.
constexpr int ScreenSaverStepsPerSecond = 120;

// Where to listen for OSC: an address of this machine and a UDP port.
struct OscListenAddress {
  QString host = QStringLiteral("127.0.0.1");
  int port = 0;
  bool operator==(const OscListenAddress&) const = default;
};

// How the user asked the program to start. The defaults are a start without options.
struct StartOptions {
  bool drift = false;                  // drift mode on, as choosing "On A" does
  QString screenName;                  // the monitor to cover; empty for the primary one
  bool listScreens = false;            // print the monitors and end
  std::optional<std::uint32_t> seed;   // the random source's seed instead of the clock
  bool noSound = false;                // sound "N", and no audio device opened
  QString settingsFile;                // saved settings to start with; empty for none
  std::optional<QSize> windowSize;     // an ordinary window of this logical size, not full screen
  RenderOptions render;                // a film instead of the window, when render.file is set
  ScreenSaverOptions screenSaver;      // drawing into a window the screen saver gives
  PanelChoices panel;                  // controls set on the command line
  std::optional<int> stepsPerSecond;   // the live swarm's pace; unpaced when empty
  double sceneGlideSeconds = 0;        // how long a recalled scene's sliders take to get there
  std::optional<OscListenAddress> osc; // listen for OSC there; nothing listens unless asked
  bool listOsc = false;                // print the OSC address space and end
  int maxPopulation = swarm::DefaultMaximumPopulation;  // fixes the number of agent records
  swarm::NeighbourSearch neighbours = swarm::NeighbourSearch::Auto;
};

// Status with which the program ends when its command line, or a screen it names, is wrong.
constexpr int UsageErrorStatus = 2;

struct CommandLine {
  enum class Outcome { Start, Help, Version, Error };
  Outcome outcome = Outcome::Start;
  StartOptions options;
  // For Help and Version, the text for standard output; for Error, the one line for standard
  // error, without the program's name.
  QString text;

  // 0 for a start, --help and --version; 2 for a mistake on the command line.
  int exitStatus() const { return outcome == Outcome::Error ? UsageErrorStatus : 0; }
};

// `arguments` as main receives them, the program's name first. The window system's own options
// (-platform, -display and the like) are accepted and left for the application object.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace desktop
