#pragma once

#include <cmath>

namespace measure {

// Offsets between points of the canvas plane. Under Wrap the plane is a torus and the offset
// goes the shorter way round, across an edge when that is nearer.
struct Plane {
  bool wrap = false;
  double width = 0;
  double height = 0;

  double alongX(double from, double to) const { return wrap ? shorter(to - from, width) : to - from; }
  double alongY(double from, double to) const { return wrap ? shorter(to - from, height) : to - from; }

  // A position brought onto the torus, [0, length); unchanged off it.
  double onTorusX(double x) const { return wrap ? intoRange(x, width) : x; }
  double onTorusY(double y) const { return wrap ? intoRange(y, height) : y; }

  // `offset` between two positions on the torus, which lies in (-length, length).
  static double shorter(double offset, double length) {
    if (offset > length / 2) return offset - length;
    if (offset < -length / 2) return offset + length;
    return offset;
  }

  static double intoRange(double position, double length) {
    const double wrapped = position - length * std::floor(position / length);
    return wrapped < length ? wrapped : 0.0;  // a tiny negative position rounds up to length
  }
};

// Under Wrap when the world has an area to wrap round; a torus of no size is a plain plane.
inline Plane planeOf(bool wrap, double width, double height) {
  return {wrap && width > 0 && height > 0, width, height};
}

}  // namespace measure
