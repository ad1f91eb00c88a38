#pragma once

#include <cstdint>
#include <functional>

namespace headless {

// Told after each complete step how many steps are done; false stops the run there.
using AfterStep = std::function<bool(std::int64_t stepsDone)>;

// Runs `steps` steps through the run loop, as Run does, with the counting in place of the
// window's message pumping. Returns the number of steps done.
std::int64_t runSteps(std::int64_t steps, const AfterStep& afterStep);

}  // namespace headless
