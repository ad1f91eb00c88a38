// Faults the event storm found, each shrunk to what matters. They run with the storm on the
// sanitizer build, where a wrong memory access or undefined behaviour fails the run.

#include <QApplication>
#include <QFocusEvent>

#include "ui/form_fixture.h"
#include "ui/main_window.h"

namespace ui_testing {
namespace {

class EventStormRegressionTest : public FormTest {};

// Seed 11: the window was destroyed while a read-out box that had taken a typed value still
// held the focus. The box lost the focus in the middle of its own destruction, and its
// focus-out handling then used it as the line edit it no longer was. Here the focus-out is
// delivered at that same moment on purpose.
TEST_F(EventStormRegressionTest, FocusLostWhileATypedBoxIsDestroyedIsLeftAlone) {
  QLineEdit* box = Form1->EditPop;
  box->setText("42");
  box->setModified(true);  // as typing leaves it
  bool delivered = false;
  QObject::connect(box, &QObject::destroyed, [&delivered](QObject* dying) {
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(dying, &out);
    delivered = true;
  });

  delete Form1;
  Form1 = nullptr;
  EXPECT_TRUE(delivered);
}

}  // namespace
}  // namespace ui_testing
