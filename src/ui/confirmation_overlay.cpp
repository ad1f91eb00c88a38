#include "ui/confirmation_overlay.h"

ConfirmationOverlay::ConfirmationOverlay(QWidget* window)
    : QLabel(window), hideTimer_(new QTimer(window)) {
  setObjectName("ConfirmationOverlay");
  setAttribute(Qt::WA_TransparentForMouseEvents);  // the canvas beneath still takes the clicks
  setStyleSheet(QStringLiteral(
      "color: white; background: rgba(0, 0, 0, 170); border: 1px solid gray; padding: 6px;"));
  hide();
  // Named as a window timer, so that tests hold it like the others.
  hideTimer_->setObjectName("TimerConfirmation");
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(ShownMilliseconds);
  connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void ConfirmationOverlay::showLine(const QString& text) {
  setText(text);
  adjustSize();
  placeAtBottom();
  show();
  raise();  // above the canvas, the obstacles and the panel
  hideTimer_->start();
}

void ConfirmationOverlay::placeAtBottom() {
  const QWidget* window = parentWidget();
  move((window->width() - width()) / 2, window->height() - height() - 40);
}
