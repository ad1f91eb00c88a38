#pragma once

#include <QColor>

#include "sim/types.h"

// The program's colours are 0x00BBGGRR values; Qt's are met only at the widgets.
inline QColor toQColor(swarm::TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline swarm::TColor toTColor(const QColor& colour) {
  return swarm::TColor(colour.red()) | swarm::TColor(colour.green()) << 8 |
         swarm::TColor(colour.blue()) << 16;
}
