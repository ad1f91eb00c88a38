/*
 * Turns mouse events on the panel's own background into calls of the handlers, which in turn call
 * grab, dragTo and release to move the panel. The filter lets these events pass on, except the
 * context menu of a right press, which it swallows and opens on the release instead.
 */
#include "ui/panel/panel_drag.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

PanelDrag::PanelDrag(QWidget& panel, Handlers handlers)
    : QObject(&panel), panel_(panel), handlers_(std::move(handlers)) {
  panel.installEventFilter(this);
}

void PanelDrag::grab(int x, int y) {
  dragging_ = true;
  grabbed_ = {x, y};
}

void PanelDrag::dragTo(int x, int y) {
  if (!dragging_) return;
  // grabbed_ stays as it was, because moving the panel shifts its coordinates too: grabbed at x 30
  // and now at 35, the panel goes 5 to the right and the mouse reads 30 again.
  panel_.move(panel_.x() + x - grabbed_.x(), panel_.y());
  panel_.move(panel_.x(), panel_.y() + y - grabbed_.y());
}

void PanelDrag::release() { dragging_ = false; }

bool PanelDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &panel_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      const QPoint at = press->position().toPoint();
      // A press that a label or other child ignores reaches the panel as well, so the position
      // decides.
      if (panel_.childAt(at)) return false;
      rightPress_ = press->button() == Qt::RightButton;
      handlers_.down(at.x(), at.y());
      return false;
    }
    case QEvent::ContextMenu:
      return rightPress_ &&
             static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      handlers_.move(at.x(), at.y());
      return false;
    }
    case QEvent::MouseButtonRelease: {
      const auto* release = static_cast<QMouseEvent*>(event);
      handlers_.up();
      if (rightPress_ && release->button() == Qt::RightButton) {
        rightPress_ = false;
        handlers_.openMenu(release->globalPosition().toPoint());
      }
      return false;
    }
    default:
      return false;
  }
}
