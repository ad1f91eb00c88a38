#pragma once

#include <QApplication>
#include <functional>

// The application object. An exception that escapes an event handler (and with it any run
// loop the handler had entered) is shown in a standard message box, and the event loop goes
// on with the world as far as it had got.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  static void showException(const QString& message);
  // Without a window to show it in (a film rendered on a server), the message goes to standard
  // error instead of a box that no one could close.
  static void reportExceptionsOnTerminal() { onTerminal_ = true; }

  // Runs the program's body and returns its exit status; an exception that escapes it is shown
  // in the same box and ends the program with a failure status instead of success.
  static int runShowingFatalError(const std::function<int()>& body);
  static constexpr int FatalErrorStatus = 1;

 private:
  static inline bool onTerminal_ = false;
};
