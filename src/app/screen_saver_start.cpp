/*
 * Runs the swarm inside an X11 window that already exists. The window is found and opened first,
 * so a refusal comes before any form is built; then the options take on the screen saver's
 * defaults, the form is made from them, and a mode object joins form and window until the event
 * loop ends.
 */
#include "app/screen_saver_start.h"

#include <QGuiApplication>
#include <QTimer>
#include <variant>

#include "desktop/foreign_window.h"
#include "desktop/quit_signals.h"
#include "ui/keep/kept_files.h"
#include "ui/live_pacing.h"
#include "ui/main_window.h"
#include "ui/window_start.h"
#include "ui/screen_saver_mode.h"

namespace {

using Target = desktop::ScreenSaverOptions::Target;

// The window to draw into, or the line that says why there is none.
std::variant<std::unique_ptr<desktop::ForeignWindow>, QString> hostWindow(
    const desktop::ScreenSaverOptions& mode) {
  const QString platform = QGuiApplication::platformName();
  const QString option = mode.target == Target::Root ? "--root" : "--window-id";
  if (platform == QLatin1String("wayland"))
    return option + " draws into an X11 window, which a Wayland session does not have.";
  if (platform != QLatin1String("xcb")) return option + " needs an X11 display.";
  std::uint32_t id = mode.windowId;
  if (mode.target == Target::Root) {
    const auto named = desktop::screenSaverWindowId();
    if (const auto* problem = std::get_if<QString>(&named)) return *problem;
    id = std::get<std::uint32_t>(named);
  }
  auto opened = desktop::ForeignWindow::open(id);
  if (const auto* problem = std::get_if<QString>(&opened)) return option + ": " + *problem;
  return opened;
}

}  // namespace

int runAsScreenSaverDisplay(desktop::StartOptions options, const ScreenSaverStart& start) {
  auto host = hostWindow(options.screenSaver);
  if (const auto* problem = std::get_if<QString>(&host)) return start.refuse(*problem);
  // `host` keeps the ownership and is declared first, so the window outlives the form and the mode
  // built after it.
  desktop::ForeignWindow& window = *std::get<std::unique_ptr<desktop::ForeignWindow>>(host);

  // Set before the form is built from the options. Only --no-drift decides here; a --drift given
  // beside it has no effect.
  options.drift = !options.screenSaver.noDrift;
  // Sound needs --sound and no --no-sound, and midiFor reads the result in the next line.
  options.noSound = options.noSound || !options.screenSaver.sound;
  TForm1 form(start.midiFor(options), nullptr, options);
  if (const auto problem = applyStartSettings(form, options)) return start.refuse(*problem);
  ScreenSaverMode mode(form, window);
  const LivePacing pacing(options.stepsPerSecond.value_or(desktop::ScreenSaverStepsPerSecond));
  const desktop::QuitSignals quitSignals([&mode] { mode.end(); });
  mode.show();
  // Without drift the swarm still moves, as Run sets it moving.
  if (!options.drift) QTimer::singleShot(0, &form, [&form] { form.ButtonRunClick(); });
  // Qt forgets a quit asked for before the loop runs, so entering it after the mode has ended
  // could mean waiting for an end that has already passed.
  if (!mode.ended()) QGuiApplication::exec();
  return 0;
}
