#pragma once

#include <QString>

namespace swarm {

// A real number as the read-outs show it: at most 15 significant digits, trailing zeros
// dropped, the decimal separator of the user's locale. Magnitudes from 0.00001 up to 15
// integer digits are written plainly; others as a mantissa and a power of ten, "1.5E-7".
// Takes extended precision so that 80-bit values are rounded once, not via a double.
QString floatToStr(long double value);

}  // namespace swarm
