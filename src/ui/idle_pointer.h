#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// While the swarm runs, the mouse pointer over the drawing surface disappears after a while
// without movement, so that it does not stand in the middle of the picture, and comes back at
// the first movement. Only the surface's own pointer is hidden: over the panel, which lies on
// top, the pointer always shows. Moves still reach the surface's own handlers.
class IdlePointer : public QObject {
 public:
  static constexpr int IdleMilliseconds = 3000;

  // Watches `surface`, and belongs to it. Its timer is "TimerIdlePointer".
  explicit IdlePointer(QWidget* surface);

  void setSwarmRunning(bool running);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showAndWatch();
  void hide();

  QWidget* surface_;
  QTimer timer_;
  bool running_ = false;
};
