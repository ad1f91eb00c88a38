#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/panel_choices.h"
#include "settings/start_settings.h"
#include "sim/agent_capacity.h"
#include "sim/neighbour_search.h"

// The command line of the run with no window. Parsing is a pure function of the arguments:
// every mistake is answered before anything is read, started or written.
namespace headless {

// Standard output instead of a file.
inline const std::string StandardOutput = "-";

struct MeasureOptions {
  std::int64_t steps = 0;
  std::int64_t every = 10;                        // a row of measures after every this many steps
  std::string out;                                // the measures' CSV file, or "-"
  std::string trajectories;                       // every agent's CSV file, or "-"; empty for none
  std::string settingsFile;                       // saved settings to start with; empty for none
  std::optional<std::uint32_t> seed;              // the clock's, as the window's, when not given
  int width = 1920;                               // of the world, in pixels
  int height = 1080;
  desktop::PanelChoices panel;                    // --rule, --population, --color-mode, --trail,
                                                  // --sight-radius
  std::vector<settings::StartChoice> settings;    // --set, in the order given
  int maxPopulation = swarm::DefaultMaximumPopulation;  // the records' reach, as the window's
  swarm::NeighbourSearch neighbours = swarm::NeighbourSearch::Auto;
  bool operator==(const MeasureOptions&) const = default;
};

constexpr int UsageErrorStatus = 2;

struct ParsedOptions {
  enum class Outcome { Run, Help, Version, Error };
  Outcome outcome = Outcome::Run;
  MeasureOptions options;
  // For Help and Version, the text for standard output; for Error, the one line for standard
  // error, without the program's name.
  QString text;

  int exitStatus() const { return outcome == Outcome::Error ? UsageErrorStatus : 0; }
};

// `arguments` as main receives them, the program's name first.
ParsedOptions parseMeasureOptions(const QStringList& arguments);

// Every setting chosen on the command line, in the order a start applies them: the named
// choices first, then --set.
std::vector<settings::StartChoice> startChoicesOf(const MeasureOptions& options);

}  // namespace headless
