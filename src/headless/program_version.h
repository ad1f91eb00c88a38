#pragma once

#include <string>

namespace headless {

inline constexpr const char* ProgramName = "vantrell-measure";

// The version of the program, as --version prints it and the summary records it.
std::string programVersion();

}  // namespace headless
