#pragma once

#include <QPainter>
#include <QString>
#include <vector>

#include "sweep/chart_data.h"

namespace sweep {

struct LineChartText {
  QString title, xKey, lineKey;  // lineKey empty when one line is drawn
};

// A measure against a setting: a line of means for each value of a second setting, with a
// band of one standard deviation over seeds either side. Needs an application object.
void paintLineChart(QPainter& painter, const QRectF& area, const LineChartText& text,
                    const std::vector<ChartLine>& lines);

}  // namespace sweep
