#include "ui/panel/radio_group.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), columns_(std::max(columns, 1)) {
  // Without a name of its own, a group inside another box would be read out with the outer
  // box's caption.
  setAccessibleName(caption.trimmed());
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    connect(button, &QRadioButton::clicked, this, [this, i] { setItemIndex(i); });
    button->installEventFilter(this);
    buttons_.push_back(button);
  }
  offerTabStop();
}

void RadioGroup::setItemIndex(int index) {
  index = std::clamp(index, -1, count() - 1);
  if (index == itemIndex_) {
    showSelection();
    return;
  }
  itemIndex_ = index;
  showSelection();
  if (onClick) onClick();
}

void RadioGroup::loadItemIndex(int index) {
  itemIndex_ = std::clamp(index, -1, count() - 1);
  showSelection();
}

// The items are exclusive, so that they behave and are announced as radio buttons; checking
// one unchecks the others. An exclusive item refuses to be unchecked, so "no selection" lets
// go of the exclusivity for a moment.
void RadioGroup::showSelection() {
  if (itemIndex_ >= 0) {
    buttons_[itemIndex_]->setChecked(true);
  } else {
    for (QRadioButton* button : buttons_) {
      if (!button->isChecked()) continue;
      button->setAutoExclusive(false);
      button->setChecked(false);
      button->setAutoExclusive(true);
    }
  }
  offerTabStop();
}

void RadioGroup::offerTabStop() {
  const int stop = std::max(itemIndex_, 0);
  for (int i = 0; i < count(); ++i)
    buttons_[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// The focus moves first, as under a mouse press, because the handler may enter a run loop
// and return only when it ends.
bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const auto from = std::find(buttons_.begin(), buttons_.end(), watched);
  if (from == buttons_.end() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
    return QGroupBox::eventFilter(watched, event);
  const int target = arrowTarget(static_cast<int>(from - buttons_.begin()), key->key());
  if (target < 0) return QGroupBox::eventFilter(watched, event);
  buttons_[target]->setFocus(Qt::TabFocusReason);
  setItemIndex(target);
  return true;
}

// The item an arrow key leads to from item `from`, in item order (up and down) or across the
// columns (left and right); `from` itself at the edge of the group, -1 for any other key.
int RadioGroup::arrowTarget(int from, int key) const {
  int step = 0;
  switch (key) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_Left: step = -itemsPerColumn(); break;
    case Qt::Key_Right: step = itemsPerColumn(); break;
    default: return -1;
  }
  const int to = from + step;
  return to >= 0 && to < count() ? to : from;
}

int RadioGroup::itemsPerColumn() const { return (count() + columns_ - 1) / columns_; }

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeButtons();
}

// Items fill the columns one after the other, top to bottom, in equal cells below the
// caption. Cells follow the group's size rather than the items' preferred sizes, so that
// small groups still show every item.
void RadioGroup::arrangeButtons() {
  if (buttons_.empty()) return;
  const int perColumn = itemsPerColumn();
  const int captionHeight = fontMetrics().height();
  const int cellWidth = (width() - 10) / columns_;
  const int free = std::max(height() - captionHeight - 5, 0);
  const int cellHeight = free / perColumn;
  const int top = captionHeight + 1 + (free % perColumn) / 2;
  for (int i = 0; i < count(); ++i) {
    buttons_[i]->setGeometry(8 + (i / perColumn) * cellWidth, top + (i % perColumn) * cellHeight,
                             cellWidth, cellHeight);
  }
}
