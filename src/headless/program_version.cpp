/*
 * Hands out VANTRELL_VERSION as a string, which the summary quotes unescaped.
 */
#include "headless/program_version.h"

namespace headless {

std::string programVersion() { return VANTRELL_VERSION; }

}  // namespace headless
