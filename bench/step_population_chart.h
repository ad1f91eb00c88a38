#pragma once

#include <QPainter>
#include <vector>

#include "step_population_timings.h"

namespace bench {

// Milliseconds a step against agents on logarithmic axes: the cells' lines solid, the scan's
// dashed, one colour for each radius. Needs an application object.
void paintStepChart(QPainter& painter, const QRectF& area, const std::vector<StepLine>& lines);

}  // namespace bench
