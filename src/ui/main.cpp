#include <exception>

#include "desktop/quit_signals.h"
#include "sound/midi_out.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int, char** argv) {
  // The program takes nothing from the command line: Qt sees only the program name.
  int argc = 1;
  char* arguments[] = {argv[0], nullptr};
  Application app(argc, arguments);
  Application::setApplicationName("Vantrell");
  // Lets the desktop match the window to the installed entry and its icon.
  Application::setDesktopFileName(VANTRELL_APP_ID);
  try {
    TForm1 form(swarm::makeSystemMidiOut());
    desktop::QuitSignals quitSignals([&form] { form.Exit2Click(); });
    form.show();
    app.exec();
  } catch (const std::exception& error) {
    Application::showException(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    Application::showException(QString());
  }
  return 0;
}
