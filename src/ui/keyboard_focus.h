#pragma once

class QWidget;

// Asks for the keyboard focus for `window` as a window manager would give it, for an X server
// with none (a kiosk, a gallery wall), where no one else gives it and every key would be lost.
// Called whenever the window is shown, or changes between full screen and a window.
void askForKeyboardFocus(QWidget& window);
