// The radio group's contract: a changed selection runs the click handler once, before the
// setting returns; an unchanged one runs nothing; indices are clamped to -1..count-1.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "ui/panel/radio_group.h"

namespace ui_testing {
namespace {

class RadioGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group_ = std::make_unique<RadioGroup>(" Trail ", QStringList{"A", "B", "C", "D"}, 2, nullptr);
    group_->loadItemIndex(1);
    group_->show();  // clicks reach laid-out buttons only
    // The index the handler sees is recorded, which also proves it runs after the change.
    group_->onClick = [this] { seen_.push_back(group_->itemIndex()); };
  }

  std::vector<int> checkedItems() const {
    std::vector<int> checked;
    for (int i = 0; i < group_->count(); ++i)
      if (group_->button(i)->isChecked()) checked.push_back(i);
    return checked;
  }

  std::unique_ptr<RadioGroup> group_;
  std::vector<int> seen_;
};

TEST_F(RadioGroupTest, LoadingTheStartingIndexRunsNoHandler) {
  EXPECT_EQ(group_->itemIndex(), 1);
  EXPECT_EQ(checkedItems(), std::vector<int>{1});
  EXPECT_TRUE(seen_.empty());
}

struct SetCase {
  int requested;
  int expectedIndex;
  bool handlerRuns;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << "set " << c.requested; }

class RadioGroupSetTest : public RadioGroupTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(RadioGroupSetTest, ClampsAndRunsTheHandlerOnlyOnAChange) {
  const SetCase c = GetParam();
  group_->setItemIndex(c.requested);
  EXPECT_EQ(group_->itemIndex(), c.expectedIndex);
  EXPECT_EQ(seen_, c.handlerRuns ? std::vector<int>{c.expectedIndex} : std::vector<int>{});
  const std::vector<int> checked =
      c.expectedIndex < 0 ? std::vector<int>{} : std::vector<int>{c.expectedIndex};
  EXPECT_EQ(checkedItems(), checked);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadioGroupSetTest,
                         ::testing::Values(SetCase{3, 3, true},     // another item
                                           SetCase{1, 1, false},    // the selected item
                                           SetCase{9, 3, true},     // above: the last item
                                           SetCase{-5, -1, true},   // below: no selection
                                           SetCase{-1, -1, true}));

TEST_F(RadioGroupTest, ClampedValueEqualToTheCurrentOneRunsNothing) {
  group_->setItemIndex(3);
  seen_.clear();
  group_->setItemIndex(7);
  EXPECT_EQ(group_->itemIndex(), 3);
  EXPECT_TRUE(seen_.empty());
}

TEST_F(RadioGroupTest, UserClickOnAnotherItemSelectsItAlone) {
  QTest::mouseClick(group_->button(2), Qt::LeftButton);
  EXPECT_EQ(group_->itemIndex(), 2);
  EXPECT_EQ(seen_, std::vector<int>{2});
  EXPECT_EQ(checkedItems(), std::vector<int>{2});
}

TEST_F(RadioGroupTest, UserClickOnTheSelectedItemKeepsItAndRunsNothing) {
  QTest::mouseClick(group_->button(1), Qt::LeftButton);
  EXPECT_EQ(group_->itemIndex(), 1);
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(checkedItems(), std::vector<int>{1});
}

// A handler that changes the selection again sees its own change through to the end.
TEST_F(RadioGroupTest, HandlerMaySetTheGroupAgain) {
  group_->onClick = [this] {
    seen_.push_back(group_->itemIndex());
    if (group_->itemIndex() == 0) group_->setItemIndex(3);
  };
  group_->setItemIndex(0);
  EXPECT_EQ(seen_, (std::vector<int>{0, 3}));
  EXPECT_EQ(group_->itemIndex(), 3);
  EXPECT_EQ(checkedItems(), std::vector<int>{3});
}

struct ArrowCase {
  int selected;
  int focused;
  Qt::Key key;
  int expectedIndex;
  bool handlerRuns;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << "selected " << c.selected << ", focus on " << c.focused << ", key "
      << QKeySequence(c.key).toString().toStdString();
}

class RadioGroupArrowTest : public RadioGroupTest,
                            public ::testing::WithParamInterface<ArrowCase> {};

// Items A, B in the first column and C, D in the second; the key moves from the focused item.
TEST_P(RadioGroupArrowTest, MovesTheSelectionFromTheFocusedItem) {
  const ArrowCase c = GetParam();
  group_->loadItemIndex(c.selected);
  QTest::keyClick(group_->button(c.focused), c.key);
  EXPECT_EQ(group_->itemIndex(), c.expectedIndex);
  EXPECT_EQ(seen_, c.handlerRuns ? std::vector<int>{c.expectedIndex} : std::vector<int>{});
  EXPECT_EQ(checkedItems(), std::vector<int>{c.expectedIndex});
}

INSTANTIATE_TEST_SUITE_P(Keys, RadioGroupArrowTest,
                         ::testing::Values(ArrowCase{1, 1, Qt::Key_Up, 0, true},
                                           ArrowCase{1, 1, Qt::Key_Down, 2, true},  // next column
                                           ArrowCase{1, 1, Qt::Key_Right, 3, true},
                                           ArrowCase{1, 1, Qt::Key_Left, 1, false},  // edge
                                           ArrowCase{3, 3, Qt::Key_Down, 3, false},  // edge
                                           ArrowCase{-1, 0, Qt::Key_Down, 1, true}));  // none yet

}  // namespace
}  // namespace ui_testing
