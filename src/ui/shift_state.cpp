/*
 * Folds modifier keys and mouse buttons into one bit mask.
 */
#include "ui/shift_state.h"

std::uint16_t shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButton pressed,
                         Qt::MouseButtons held, bool doubleClick) {
  // A union, so a button present in both arguments still counts once.
  const Qt::MouseButtons buttons = held | pressed;
  std::uint16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  if (doubleClick) shift |= ssDouble;
  // Ctrl with a left double click gives 4 + 8 + 64 = 76.
  return shift;
}
