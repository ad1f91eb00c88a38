#pragma once

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "ui/form_fixture.h"
#include "ui/panel/radio_group.h"

namespace ui_testing {

// The real window shown and active, so that keys reach it as they do from the window system:
// through its shortcuts first, then to the control with the focus.
class ActiveFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    window().show();
    window().activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window().isActiveWindow());
  }

  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window().windowHandle(), key, modifiers);
  }

  // The object name of the control with the focus; a radio item answers for its group, with
  // the item's index.
  static std::string focusedControl() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return "(none)";
    if (auto* group = qobject_cast<RadioGroup*>(focused->parentWidget())) {
      for (int i = 0; i < group->count(); ++i)
        if (group->button(i) == focused)
          return group->objectName().toStdString() + "[" + std::to_string(i) + "]";
    }
    return focused->objectName().toStdString();
  }
};

}  // namespace ui_testing
