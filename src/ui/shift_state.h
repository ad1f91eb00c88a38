#pragma once

#include <Qt>
#include <cstdint>

// The state of the keys and buttons that comes with a press on the canvas, as one 16-bit
// value with a bit per member. A gesture runs only when the value is exactly its own.
enum ShiftMember : std::uint16_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,  // the second press of a double click
};

// The value for a press of `pressed` while `held` are down (Qt counts the pressed button
// among them, synthetic events need not). Buttons beyond the three have no member. Touch and
// pen input reach the canvas as plain mouse presses, so they carry no bits of their own.
std::uint16_t shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButton pressed,
                         Qt::MouseButtons held, bool doubleClick);
