#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QRadioButton;

// A captioned group of exclusive radio items laid out in columns. The selection changes only
// through setItemIndex (or a user's click or arrow key, which go the same way): the index is
// clamped to -1..count-1 and, only when it actually changes, the item is selected and the
// click handler runs before setItemIndex returns.
//
// The group is one stop of the Tab chain (its selected item, or the first when none is); the
// arrow keys move the selection: up and down to the previous and next item, left and right
// to the same row of the neighbouring column.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);
  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int index) const { return buttons_[index]; }

  // Sets the selection without running the handler, as a window's stored settings load.
  void loadItemIndex(int index);

  std::function<void()> onClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSelection();
  void offerTabStop();
  void arrangeButtons();
  int itemsPerColumn() const;
  int arrowTarget(int from, int key) const;

  std::vector<QRadioButton*> buttons_;
  int columns_ = 1;
  int itemIndex_ = -1;
};
