#include <QDBusConnection>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>

#include "desktop/command_line.h"
#include "settings/setting_rows.h"
#include "desktop/command_line_screens.h"
#include "desktop/quit_signals.h"
#include "desktop/screen_saver.h"
#include "sim/agent_capacity.h"
#include "sim/neighbour_search.h"
#include "sound/midi_out.h"
#include "sound/silent_midi_out.h"
#include "app/application.h"
#include "app/screen_saver_start.h"
#include "ui/film/film_render.h"
#include "ui/keep/kept_files.h"
#include "ui/live_pacing.h"
#include "ui/live/live_controls.h"
#include "ui/live/midi_controls.h"
#include "ui/main_window.h"
#include "ui/remote/remote_control.h"
#include "ui/remote/window_remote_commands.h"
#include "ui/unattended_running.h"
#include "ui/window_start.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuse(const QString& line) {
  print(stderr, "vantrell: " + line + '\n');
  return desktop::UsageErrorStatus;
}

void listScreens() {
  for (const desktop::ScreenInfo& screen : desktop::describeScreens(QGuiApplication::screens()))
    print(stdout, desktop::screenLine(screen) + '\n');
}

std::unique_ptr<swarm::MidiOut> midiFor(const desktop::StartOptions& options) {
  if (options.noSound) return std::make_unique<swarm::SilentMidiOut>();
  return swarm::makeSystemMidiOut();
}

// What needs no display (a film, the OSC address list) builds its widgets on Qt's offscreen
// platform and never shows them, at one device pixel per pixel whatever the desktop's scaling.
void workWithoutDisplay() {
  // What the window system's libraries warn of here (no runtime folder, no desktop) concerns
  // a window that is never shown; standard error stays for the render's progress and reasons.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) print(stderr, message + '\n');
  });
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

int renderWithoutDisplay(int& argc, char** argv, const desktop::StartOptions& options) {
  workWithoutDisplay();
  Application app(argc, argv);
  Application::reportExceptionsOnTerminal();
  return Application::runShowingFatalError([&] { return renderFilm(options); });
}

}  // namespace

int main(int argc, char** argv) {
  Application::setApplicationName("Vantrell");
  Application::setApplicationVersion(VANTRELL_VERSION);
  // Lets the desktop match the window to the installed entry and its icon.
  Application::setDesktopFileName(VANTRELL_APP_ID);

  // Help, the version and every mistake are answered before the window system is asked for.
  const desktop::CommandLine commandLine = desktop::parseCommandLine(argumentsOf(argc, argv));
  switch (commandLine.outcome) {
    case desktop::CommandLine::Outcome::Help:
    case desktop::CommandLine::Outcome::Version: print(stdout, commandLine.text); return 0;
    case desktop::CommandLine::Outcome::Error: return refuse(commandLine.text);
    case desktop::CommandLine::Outcome::Start: break;
  }
  const desktop::StartOptions& options = commandLine.options;
  // Every agent record is made now, before any window or film creates the world.
  swarm::setMaximumPopulation(options.maxPopulation);
  settings::setPopulationMaximum(swarm::maximumPopulation());
  swarm::useNeighbourSearch(options.neighbours);
  if (!options.render.file.isEmpty()) return renderWithoutDisplay(argc, argv, options);
  if (options.listOsc) {
    // The ranges are the settings' own: no panel, no window system.
    print(stdout, oscAddressList().join(u'\n') + u'\n');
    return 0;
  }

  Application app(argc, argv);  // takes the window system's own options out of argv
  if (options.screenSaver.active())
    return Application::runShowingFatalError(
        [&] { return runAsScreenSaverDisplay(options, {refuse, midiFor}); });
  if (options.listScreens) {
    listScreens();
    return 0;
  }
  QScreen* screen = nullptr;
  if (!options.screenName.isEmpty()) {
    const desktop::ScreenChoice choice = desktop::chooseScreen(
        options.screenName, desktop::describeScreens(QGuiApplication::screens()));
    if (choice.index < 0) return refuse(choice.error);
    screen = QGuiApplication::screens().at(choice.index);
  }

  desktop::ScreenSaverInhibitor keepAwake(QDBusConnection::sessionBus());
  return Application::runShowingFatalError([&] {
    TForm1 form(midiFor(options), screen, options);
    if (const auto problem = applyStartSettings(form, options)) return refuse(*problem);
    std::optional<LivePacing> pacing;
    if (options.stepsPerSecond) pacing.emplace(*options.stepsPerSecond);
    if (options.osc) {
      if (const auto problem = form.remote().listenOverOsc(options.osc->host, options.osc->port))
        return refuse("--osc: " + *problem);
    }
    form.unattended().keepDisplayAwakeWith(&keepAwake);
    form.live().midiControls().listen();
    desktop::QuitSignals quitSignals([&form] { form.Exit2Click(); });
    form.show();
    app.exec();
    return 0;
  });
}
