/*
 * Catches exceptions at two levels: notify around the delivery of a single event, and
 * runShowingFatalError around a whole body of work, whose result is then replaced by
 * FatalErrorStatus.
 */
#include "ui/application.h"

#include <QMessageBox>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    showException(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    // An object that is not a std::exception offers no message to read, so the box appears without
    // text.
    showException(QString());
  }
  return false;
}

void Application::showException(const QString& message) {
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
