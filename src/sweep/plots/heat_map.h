#pragma once

#include <QPainter>
#include <QString>

#include "sweep/chart_data.h"

namespace sweep {

struct HeatMapText {
  QString title, xKey, yKey;
};

// The grid of a measure's means over two settings, one coloured cell each, dark to light as the
// mean grows, with the scale beside it; a cell with no run done is left grey.
void paintHeatMap(QPainter& painter, const QRectF& area, const HeatMapText& text,
                  const ChartGrid& grid);

}  // namespace sweep
