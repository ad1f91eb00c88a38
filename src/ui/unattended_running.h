#pragma once

class IdlePointer;
class QWidget;

namespace desktop {
class ScreenSaverInhibitor;
}

// What lets the program be left alone with a running swarm: the pointer that hides over it,
// and the display kept awake while it moves. It follows the swarm's running from its making
// to its end.
class UnattendedRunning {
 public:
  // The pointer hides over `surface`.
  explicit UnattendedRunning(QWidget* surface);
  ~UnattendedRunning();
  UnattendedRunning(const UnattendedRunning&) = delete;
  UnattendedRunning& operator=(const UnattendedRunning&) = delete;

  // Asks `inhibitor` to keep the display awake exactly while the swarm runs (none when null).
  void keepDisplayAwakeWith(desktop::ScreenSaverInhibitor* inhibitor);
  // Never hides the pointer, for the window is drawn where the pointer belongs to another
  // program.
  void leavePointerAlone();

 private:
  void swarmRunningChanged(bool running);

  IdlePointer* idlePointer_;  // belongs to the surface
  desktop::ScreenSaverInhibitor* keepAwake_ = nullptr;
};
