/*
 * Paints a grid of values directly with QPainter: coloured cells, labels along two axes and a
 * colour scale. paintHeatMap sets the cells' rectangle inside the area and finds the lowest and
 * highest finite value once. That Span turns values into fractions for colourAt and puts the
 * numbers on the scale, so cells and scale agree.
 */
#include "sweep/plots/heat_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sweep {
namespace {

constexpr double Margin = 70, ScaleWidth = 24;

// Dark blue through teal to yellow: light and hue both rise with the value.
QColor colourAt(double fraction) {
  static const QColor stops[] = {QColor(0x440154), QColor(0x3b528b), QColor(0x21918c),
                                 QColor(0x5ec962), QColor(0xfde725)};
  constexpr int last = std::size(stops) - 1;
  const double at = std::clamp(fraction, 0.0, 1.0) * last;
  // Capped so that a next stop always exists: fraction 1 gives the fourth stop with t = 1, which
  // is the fifth colour. Fraction 0.6 gives 2.4, so four tenths of the way from the third stop to
  // the fourth.
  const int below = std::min(static_cast<int>(at), last - 1);
  const double t = at - below;
  const QColor& a = stops[below];
  const QColor& b = stops[below + 1];
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Starts inside out, so the first finite value becomes both ends. A span with no value, or with
// all values equal, answers 0.5 and so avoids dividing by zero.
struct Span {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  double fractionOf(double value) const { return high > low ? (value - low) / (high - low) : 0.5; }
};

Span spanOf(const ChartGrid& grid) {
  Span span;
  for (double cell : grid.cells)
    if (std::isfinite(cell)) span = {std::min(span.low, cell), std::max(span.high, cell)};
  return span;
}

void paintCells(QPainter& painter, const QRectF& cells, const ChartGrid& grid, const Span& span) {
  const double width = cells.width() / static_cast<double>(grid.x.size());
  const double height = cells.height() / static_cast<double>(grid.y.size());
  for (std::size_t row = 0; row < grid.y.size(); ++row)
    for (std::size_t column = 0; column < grid.x.size(); ++column) {
      const double value = grid.at(column, row);
      // The first row at the bottom, as on a chart's axis.
      const QRectF cell(cells.left() + static_cast<double>(column) * width,
                        cells.bottom() - static_cast<double>(row + 1) * height, width, height);
      painter.fillRect(cell, std::isfinite(value) ? colourAt(span.fractionOf(value)) : Qt::lightGray);
    }
}

// Labels for at most about a dozen of the values, evenly spread.
void paintAxisLabels(QPainter& painter, const QRectF& cells, const ChartGrid& grid) {
  // 30 values give 2, so every second one is labelled; below 24 each one is. The minimum of 1
  // keeps the loop moving when there are fewer than 12.
  const std::size_t xEvery = std::max<std::size_t>(1, grid.x.size() / 12);
  const double width = cells.width() / static_cast<double>(grid.x.size());
  for (std::size_t column = 0; column < grid.x.size(); column += xEvery)
    painter.drawText(QRectF(cells.left() + static_cast<double>(column) * width, cells.bottom() + 4, width, 16),
                     Qt::AlignHCenter | Qt::AlignTop, QString::number(grid.x[column]));
  const std::size_t yEvery = std::max<std::size_t>(1, grid.y.size() / 12);
  const double height = cells.height() / static_cast<double>(grid.y.size());
  // Counted from the bottom up, as in paintCells, so each label stands beside its row.
  for (std::size_t row = 0; row < grid.y.size(); row += yEvery)
    painter.drawText(QRectF(cells.left() - Margin, cells.bottom() - static_cast<double>(row + 1) * height,
                            Margin - 6, height),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(grid.y[row]));
}

void paintScale(QPainter& painter, const QRectF& scale, const Span& span) {
  constexpr int Steps = 64;
  for (int i = 0; i < Steps; ++i) {
    const double step = scale.height() / Steps;
    // Each strip takes the colour at its middle and reaches half a unit over the one below, which
    // hides seams between them.
    painter.fillRect(QRectF(scale.left(), scale.bottom() - (i + 1) * step, scale.width(), step + 0.5),
                     colourAt((i + 0.5) / Steps));
  }
  // Without a finite cell the ends are still infinite, so the scale is left without numbers.
  if (!std::isfinite(span.low)) return;
  painter.drawText(QRectF(scale.right() + 4, scale.top() - 8, Margin, 16), Qt::AlignLeft,
                   QString::number(span.high, 'g', 4));
  painter.drawText(QRectF(scale.right() + 4, scale.bottom() - 8, Margin, 16), Qt::AlignLeft,
                   QString::number(span.low, 'g', 4));
}

}  // namespace

void paintHeatMap(QPainter& painter, const QRectF& area, const HeatMapText& text,
                  const ChartGrid& grid) {
  // The right side holds half a margin of gap, the scale and its numbers: 35 + 24 + 4 + 70 = 133
  // of the 164 kept free.
  const QRectF cells = area.adjusted(Margin, Margin, -2 * Margin - ScaleWidth, -Margin);
  const Span span = spanOf(grid);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(area.left(), area.top() + 10, area.width(), Margin - 20), Qt::AlignCenter,
                   text.title + " (mean over seeds)");
  paintCells(painter, cells, grid, span);
  paintAxisLabels(painter, cells, grid);
  painter.drawText(QRectF(cells.left(), cells.bottom() + 24, cells.width(), 20), Qt::AlignHCenter,
                   text.xKey);
  // The origin moves to the middle of the left edge before turning, so the text's width runs along
  // the height of the cells. Restoring matters because paintScale draws next in unturned
  // coordinates.
  painter.save();
  painter.translate(area.left() + 16, cells.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-cells.height() / 2, -10, cells.height(), 20), Qt::AlignHCenter, text.yKey);
  painter.restore();
  paintScale(painter, QRectF(cells.right() + Margin / 2, cells.top(), ScaleWidth, cells.height()), span);
}

}  // namespace sweep
