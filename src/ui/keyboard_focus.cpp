#include "ui/keyboard_focus.h"

#include <QGuiApplication>
#include <QWidget>

// On X11 the request waits until the window is mapped (asking before would be refused), then
// sets the input focus itself where no window manager runs; where one does, it only passes the
// request on to it (_NET_ACTIVE_WINDOW), and a window it has already made active asks nothing.
// Wayland compositors always give the focus to a window they show, so the program asks nothing
// there. A window that takes no keys (a screen saver's display) asks nothing either.
void askForKeyboardFocus(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || window.isActiveWindow() ||
      window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
    return;
  window.activateWindow();
}
