#include "ui/measures/measures_item.h"

#include <QAction>
#include <QMenu>
#include <QRect>

#include "ui/measures/measures_window.h"

MeasuresItem::MeasuresItem(QWidget& window, const swarm::PanelView& panel, QMenu& menu)
    : window_(window), panel_(panel) {
  action_ = menu.addAction("Show Measures");
  action_->setObjectName("ShowMeasures1");
  action_->setCheckable(true);
  action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  window.addAction(action_);
  connect(action_, &QAction::toggled, this, &MeasuresItem::show);
}

void MeasuresItem::show(bool shown) {
  if (!shown) {
    if (measuresWindow_) measuresWindow_->hide();
    return;
  }
  if (!measuresWindow_) {
    measuresWindow_ = new MeasuresWindow(panel_, &window_);
    placeAtTopRight();
    measuresWindow_->addAction(action_);  // the key closes it from the window itself too
    connect(measuresWindow_, &MeasuresWindow::closed, this, [this] { action_->setChecked(false); });
  }
  measuresWindow_->show();
}

// At its first showing, away from the panel, which starts at the left; from then on it stays
// where the user puts it.
void MeasuresItem::placeAtTopRight() {
  constexpr int Margin = 24;
  const QRect area = window_.geometry();
  measuresWindow_->move(area.right() - measuresWindow_->width() - Margin, area.top() + Margin);
}
