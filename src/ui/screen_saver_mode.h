#pragma once

#include <QObject>
#include <QSize>

class TForm1;

namespace desktop {
class ForeignWindow;
}

// The window as a screen saver's display: drawn inside a window of the screen saver's (or
// any X11 window named on the command line) instead of on a monitor of its own, at that
// window's size as it changes. The screen saver owns the input and the pointer, so the panel
// stays hidden and no key, click or menu reaches the window; and when the screen saver's
// window is destroyed the program ends as its own Exit ends it.
class ScreenSaverMode : public QObject {
 public:
  ScreenSaverMode(TForm1& form, desktop::ForeignWindow& host);
  ~ScreenSaverMode() override;

  // Puts the window inside its host and shows it there.
  void show();
  // Ends the program with status 0: the swarm stops and the event loop ends.
  void end();
  // Whether the program is ending. A run that began while the window was shown may be ended
  // before the application's event loop has begun, which then has nothing left to do.
  bool ended() const { return ended_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSize logical(QSize devicePixels) const;
  void presentFramesDirectly();
  void hostDestroyed();

  TForm1& form_;
  desktop::ForeignWindow& host_;
  bool ended_ = false;
};
