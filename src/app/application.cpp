/*
 * Catches exceptions at two levels, around the delivery of a single event and around the program's
 * whole body, and hands the text of either to one function that shows it on standard error or in a
 * message box.
 */
#include "app/application.h"

#include <QMessageBox>
#include <cstdio>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    showException(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    showException(QString());
  }
  // Reached only after an exception: the event is reported as not handled, and the loop can
  // deliver the next.
  return false;
}

void Application::showException(const QString& message) {
  if (onTerminal_) {
    const QString line = QCoreApplication::applicationName().toLower() + ": " +
                         (message.isEmpty() ? QStringLiteral("unknown error") : message) + u'\n';
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return;
  }
  QMessageBox::critical(activeWindow(), QCoreApplication::applicationName(), message);
}

int Application::runShowingFatalError(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    showException(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    showException(QString());
  }
  return FatalErrorStatus;
}
