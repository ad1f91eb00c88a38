#include "ui/keyboard_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <utility>

#include "sim/world.h"
#include "ui/panel/panel_layout.h"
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

// Ctrl+Q is "Exit" itself. F1 and Space each stand for a pair of items ("Hidden"/"Visible",
// "Run"/"Stop"), so the menu shows them beside both, while the window answers them: an action
// that lives only in the context menu never answers a key.
KeyboardShortcuts::KeyboardShortcuts(Window window, const MenuItems& items)
    : window_(std::move(window)) {
  QWidget& form = window_.window;
  items.exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  form.addAction(items.exit);
  items.hidden->setShortcut(Qt::Key_F1);
  items.visible->setShortcut(Qt::Key_F1);
  items.run->setShortcut(Qt::Key_Space);
  items.stop->setShortcut(Qt::Key_Space);
  items.fullScreen->setShortcut(Qt::Key_F11);
  form.addAction(items.fullScreen);

  auto* panelKey = new QAction(&form);
  panelKey->setObjectName("PanelKey");
  panelKey->setShortcut(Qt::Key_F1);
  QObject::connect(panelKey, &QAction::triggered, &form, [this] {
    window_.commands.showPanel(window_.panel.GroupBoxControls->isHidden());
  });
  form.addAction(panelKey);

  // A click on the surface takes the focus back from the panel, so that Space works again;
  // the press itself goes on to the surface as before.
  window_.surface.setFocusPolicy(Qt::ClickFocus);
  window_.surface.setFocus();
  new FocusLeavesHiddenPanel(window_.panel.GroupBoxControls, &window_.surface);
  chainInReadingOrder(window_.panel);
}

// Space arrives here from the surface or the window itself. Whatever a panel control does
// with the key, it stays that control's: the swarm never starts from under the user's hand.
bool KeyboardShortcuts::answer(const QKeyEvent& event) {
  if (window_.answerFirst(event)) return true;
  const QWidget* focused = QApplication::focusWidget();
  const bool forTheSwarm = event.key() == Qt::Key_Space && event.modifiers() == Qt::NoModifier &&
                           !event.isAutoRepeat() &&
                           !(focused && window_.panel.GroupBoxControls->isAncestorOf(focused));
  if (!forTheSwarm) return false;
  world.stopped ? window_.commands.run() : window_.commands.stop();  // "Run" or "Stop"
  return true;
}
