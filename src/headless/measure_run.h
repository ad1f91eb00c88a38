#pragma once

#include <csignal>
#include <functional>
#include <string>

#include "headless/measure_options.h"

namespace headless {

// Where the run tells what went wrong, one line each, without the program's name.
using Complaint = std::function<void(const std::string& line)>;

// Runs the swarm as the options say and writes its files: the measures, the trajectories when
// asked and the summary. Returns the program's exit status: 0 when every file is written, 2 for
// a settings file or an output that cannot be used (nothing is written then), 1 when writing
// failed part way, and 130 when `stopRequested` was set during the run (nothing is kept).
int runMeasurement(const MeasureOptions& options, const Complaint& complain,
                   const volatile std::sig_atomic_t& stopRequested);

}  // namespace headless
