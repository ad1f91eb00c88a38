#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace ui_testing {

// The exception box is modal: while one is open this reads its message and dismisses it from
// inside the box's own event loop, however long the machine takes to show it.
class ExceptionBoxReader {
 public:
  ExceptionBoxReader() {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown << box->text();
        box->accept();
      }
    });
    poll_.start(10);
  }

  QStringList shown;  // every message shown, in order

 private:
  QTimer poll_;
};

}  // namespace ui_testing
