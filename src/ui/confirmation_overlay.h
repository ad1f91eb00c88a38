#pragma once

#include <QLabel>
#include <QTimer>

// A short line of text over the bottom of the window, such as the name of a file just
// saved. It lies on top of the drawing, never in it, and goes by itself after two seconds;
// a new line replaces the one shown and starts the two seconds again.
class ConfirmationOverlay : public QLabel {
  Q_OBJECT
 public:
  explicit ConfirmationOverlay(QWidget* window);

  void showLine(const QString& text);

  static constexpr int ShownMilliseconds = 2000;

 private:
  void placeAtBottom();

  QTimer* hideTimer_;
};
