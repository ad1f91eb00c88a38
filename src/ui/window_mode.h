#pragma once

#include <QSize>
#include <optional>
#include <vector>

class CanvasWidget;
class QAction;
class QMenu;
class QScreen;
class QWidget;

// Full screen or an ordinary window, and what follows a change of the window's size: the
// surface is wiped at the new size, the world takes it between two steps, and the panel and
// the obstacles are moved back inside where the window no longer holds them.
class WindowMode {
 public:
  // `keptInside` are moved back inside the window when it no longer holds them.
  WindowMode(QWidget& window, CanvasWidget& surface, std::vector<QWidget*> keptInside);

  // "Full Screen" at the end of `menu`: checked while the window is full screen, however it
  // became so (see showStateChanged).
  QAction* addItemTo(QMenu& menu);

  // How the window starts, the world with it: covering `screen`, as an ordinary window of
  // `size` on it, or at a film's size, never shown.
  void coverScreen(QScreen* screen);
  void openWindow(QScreen* screen, QSize size);
  void takeFilmSize(QSize size);

  // As other programs do with F11.
  void toggleFullScreen();
  // After the window's size, state or monitor changed.
  void fitToWindow();
  void showStateChanged();

 private:
  void startWorldAt(QSize size);
  void keepWidgetsInside(QSize area);

  QWidget& window_;
  CanvasWidget& surface_;
  std::vector<QWidget*> keptInside_;
  QAction* item_ = nullptr;
  std::optional<QSize> windowedSize_;  // the window's size when F11 last left it
};
