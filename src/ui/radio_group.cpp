#include "ui/radio_group.h"

#include <QRadioButton>
#include <algorithm>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), columns_(std::max(columns, 1)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setAutoExclusive(false);  // the group decides what is checked
    connect(button, &QRadioButton::clicked, this, [this, i] { setItemIndex(i); });
    buttons_.push_back(button);
  }
}

void RadioGroup::setItemIndex(int index) {
  index = std::clamp(index, -1, count() - 1);
  if (index == itemIndex_) {
    showSelection();  // a click on the selected item must not uncheck it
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

void RadioGroup::showSelection() {
  for (int i = 0; i < count(); ++i) buttons_[i]->setChecked(i == itemIndex_);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeButtons();
}

// Items fill the columns one after the other, top to bottom, in equal cells below the
// caption. Cells follow the group's size rather than the items' preferred sizes, so that
// small groups still show every item.
void RadioGroup::arrangeButtons() {
  if (buttons_.empty()) return;
  const int perColumn = (count() + columns_ - 1) / columns_;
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
