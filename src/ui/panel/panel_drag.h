#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// Dragging the panel by its own background with any mouse button. A press on one of its
// controls does not grab it. The right button drags too, so its context menu waits for the
// release (the window system would otherwise open it on the press and the panel could not be
// moved).
class PanelDrag : public QObject {
 public:
  // What the window does with the panel's mouse events: its handlers, which come back to
  // grab, dragTo and release, and the opening of its context menu.
  struct Handlers {
    std::function<void(int x, int y)> down;
    std::function<void(int x, int y)> move;
    std::function<void()> up;
    std::function<void(QPoint globalPosition)> openMenu;
  };

  PanelDrag(QWidget& panel, Handlers handlers);

  // In the panel's client coordinates: after each move the grabbed point lies under the mouse
  // again. The panel's place is not limited.
  void grab(int x, int y);
  void dragTo(int x, int y);
  void release();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& panel_;
  Handlers handlers_;
  bool dragging_ = false;
  QPoint grabbed_;
  bool rightPress_ = false;  // its context menu opens on the release
};
