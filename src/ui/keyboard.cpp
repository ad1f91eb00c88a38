#include <QApplication>
#include <QKeyEvent>

#include "sim/world.h"
#include "ui/canvas_widget.h"
#include "ui/main_window.h"
#include "ui/panel/reading_order.h"

using swarm::world;

namespace {

// A panel that hides (by F1, "Hidden" or drift mode) gives the keyboard focus to the
// surface, so that keys reach the window again and not a control that cannot be seen.
class FocusLeavesHiddenPanel : public QObject {
 public:
  FocusLeavesHiddenPanel(QWidget* panel, QWidget* surface) : QObject(panel), surface_(surface) {
    panel->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::HideToParent &&
        static_cast<QWidget*>(watched)->isAncestorOf(QApplication::focusWidget()))
      surface_->setFocus(Qt::OtherFocusReason);
    return false;
  }

 private:
  QWidget* surface_;
};

}  // namespace

// The keys of a full-screen program. Ctrl+Q is "Exit" itself. F1 and Space each stand for
// a pair of items ("Hidden"/"Visible", "Run"/"Stop"), so the menu shows them beside both,
// while the window answers them: an action that lives only in the context menu never answers
// a key.
void TForm1::connectKeyboard() {
  Exit2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  addAction(Exit2);
  Hidden1->setShortcut(Qt::Key_F1);
  Visible1->setShortcut(Qt::Key_F1);
  Exit1->setShortcut(Qt::Key_Space);
  Step1->setShortcut(Qt::Key_Space);
  FullScreen1->setShortcut(Qt::Key_F11);
  addAction(FullScreen1);

  auto* panelKey = new QAction(this);
  panelKey->setObjectName("PanelKey");
  panelKey->setShortcut(Qt::Key_F1);
  connect(panelKey, &QAction::triggered, this,
          [this] { GroupBoxControls->isHidden() ? Visible1Click() : Hidden1Click(); });
  addAction(panelKey);

  // A click on the surface takes the focus back from the panel, so that Space works again;
  // the press itself goes on to the surface as before.
  PaintBox1->setFocusPolicy(Qt::ClickFocus);
  PaintBox1->setFocus();
  new FocusLeavesHiddenPanel(GroupBoxControls, PaintBox1);
  chainInReadingOrder(*this);
}

// Space arrives here from the surface or the window itself. Whatever a panel control does
// with the key, it stays that control's: the swarm never starts from under the user's hand.
void TForm1::keyPressEvent(QKeyEvent* event) {
  if (answerSceneKey(*event)) return;
  const QWidget* focused = QApplication::focusWidget();
  const bool forTheSwarm = event->key() == Qt::Key_Space &&
                           event->modifiers() == Qt::NoModifier && !event->isAutoRepeat() &&
                           !(focused && GroupBoxControls->isAncestorOf(focused));
  if (!forTheSwarm) {
    QWidget::keyPressEvent(event);
    return;
  }
  world.stopped ? Exit1Click() : Step1Click();  // "Run" or "Stop" of the menu
}
