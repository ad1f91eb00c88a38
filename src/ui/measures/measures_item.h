#pragma once

#include <QObject>

class MeasuresWindow;
class QAction;
class QMenu;
class QWidget;

namespace swarm {
class PanelView;
}

// "Show Measures", a checkable item of the context menu, with Ctrl+M: shows and hides the
// measures window, made at its first showing. Closing the window unchecks the item.
class MeasuresItem : public QObject {
 public:
  // Adds the item at the end of `menu`; its key works with the menu closed.
  MeasuresItem(QWidget& window, const swarm::PanelView& panel, QMenu& menu);

  QAction* action() const { return action_; }
  // Null until first shown.
  MeasuresWindow* measuresWindow() const { return measuresWindow_; }

 private:
  void show(bool shown);
  void placeAtTopRight();

  QWidget& window_;
  const swarm::PanelView& panel_;
  QAction* action_;
  MeasuresWindow* measuresWindow_ = nullptr;
};
