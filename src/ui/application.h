#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler (and with it any run
// loop the handler had entered) is shown in a standard message box, and the event loop goes
// on with the world as far as it had got.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  static void showException(const QString& message);
};
