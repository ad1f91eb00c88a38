/*
 * Turns the argument list into one of four outcomes: options to start with, help, version, or a
 * mistake told in one line. A table ties each of the program's options to a function that checks
 * its value and writes it into StartOptions. The parse registers that table and the toolkit's
 * options with Qt's parser, then runs the functions of the options that were given, in the table's
 * order and not in the order typed. The first error line ends the parse. Rules that span several
 * options are checked last, once each value has been accepted.
 */
#include "desktop/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/foreign_window.h"
#include "desktop/option_parser.h"
#include "desktop/shown_text.h"
#include "settings/setting_rows.h"

namespace desktop {
namespace {

// One option of the program's own: its names, its help line, the name of its value (empty for
// a switch), and how its value goes into the options; `apply` returns an error line, or an
// empty string when the value is fine.
struct OwnOption {
  // Written without dashes; a one-letter name, where there is one, stands first.
  QStringList names;
  QString description;
  QString valueName;
  // A plain function pointer, so the lambdas in the table cannot capture anything. A switch gets a
  // value too and ignores it.
  QString (*apply)(StartOptions& options, const QString& value);
};

// Digits only: toULongLong alone would also take a sign and spaces.
std::optional<qulonglong> wholeNumber(const QString& value) {
  const bool digitsOnly = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  bool ok = false;
  const qulonglong number = value.toULongLong(&ok, 10);
  // Digits alone can still make a number too large for 64 bits, which `ok` reports.
  if (!ok || !digitsOnly) return std::nullopt;
  return number;
}

QString readSeed(StartOptions& options, const QString& value) {
  const auto seed = wholeNumber(value);
  // The range is tested on the 64-bit number, before the cast: 4294967296 would otherwise wrap
  // round to seed 0.
  if (!seed || *seed > 0xFFFFFFFFull)
    return QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '%1'.").arg(value);
  options.seed = static_cast<std::uint32_t>(*seed);
  return {};
}

// A whole number from `low` to `high` into `target`, or the line that says what was wrong.
QString readWhole(int& target, const QString& value, const char* option, int low, int high) {
  const auto number = wholeNumber(value);
  // The limits are cast to unsigned, so neither may be negative. With 1 to 240, both 0 and 241 are
  // refused and the target keeps its old value. The typed value goes into the message last, so
  // that a "%1" within it is not taken for a placeholder.
  if (!number || *number < qulonglong(low) || *number > qulonglong(high))
    return QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'.")
        .arg(QLatin1String(option))
        .arg(low)
        .arg(high)
        .arg(value);
  target = static_cast<int>(*number);
  return {};
}

QString readScreen(StartOptions& options, const QString& value) {
  // An empty name would pass for no choice at all, since main looks for a screen only when the
  // name is not empty.
  if (value.isEmpty()) return QStringLiteral("--screen takes the name of a monitor.");
  options.screenName = value;
  return {};
}

QString readSettingsFile(StartOptions& options, const QString& value) {
  // Only an empty path is refused here; whether the file can be read is not looked at.
  if (value.isEmpty()) return QStringLiteral("--settings takes the path of a settings file.");
  options.settingsFile = value;
  return {};
}

// The refusal in readDuration and the help line spell this out as 86400, so all three change
// together.
constexpr double LongestFilmSeconds = 24 * 60 * 60;
const QStringList filmExtensions = {"mp4", "mkv", "webm"};

QString readRenderFile(StartOptions& options, const QString& value) {
  // main renders only when the path is not empty, so an empty one let through would open the
  // window instead of making a film.
  if (value.isEmpty()) return QStringLiteral("--render takes the path of the film to make.");
  const QFileInfo film(value);
  // suffix() is what follows the last dot, without the dot, and is lowered before the comparison,
  // so FILM.MP4 passes.
  if (!filmExtensions.contains(film.suffix().toLower()))
    return QStringLiteral("--render makes .mp4, .mkv or .webm files, not '%1'.").arg(value);
  // A bare file name is resolved against the current folder, so "film.mp4" checks that folder.
  if (!film.absoluteDir().exists())
    return QStringLiteral("--render: the folder '%1' does not exist.").arg(film.absolutePath());
  options.render.file = value;
  return {};
}

QString readDuration(StartOptions& options, const QString& value) {
  bool ok = false;
  const double seconds = value.trimmed() == value ? value.toDouble(&ok) : 0.0;
  // The negated test also refuses NaN.
  if (!ok || !(seconds > 0.0 && seconds <= LongestFilmSeconds))
    return QStringLiteral("--duration takes a number of seconds above 0 and up to 86400 (a day), "
                          "not '%1'.")
        .arg(value);
  options.render.durationSeconds = seconds;
  return {};
}

QString readFramesPerSecond(StartOptions& options, const QString& value) {
  return readWhole(options.render.fps, value, "--fps", 1, 240);
}

QString readChoice(std::optional<int>& target, const QString& value, const char* option, int low,
                   int high) {
  // Read into a plain int first, so that a refused value leaves the optional empty, which
  // elsewhere means that the option was not given.
  int number = 0;
  const QString error = readWhole(number, value, option, low, high);
  if (error.isEmpty()) target = number;
  return error;
}

// The same pace for the live swarm and for a film, which takes it once the parse is done.
QString readStepsPerSecond(StartOptions& options, const QString& value) {
  return readChoice(options.stepsPerSecond, value, "--steps-per-second", 1, 10000);
}

// A control's value, within the range of its row.
QString readSetting(std::optional<int>& target, const QString& value, const char* option,
                    std::string_view key) {
  // The key must name an existing row, since the result is dereferenced at once. Taking the range
  // from the row keeps the command line and the control to the same limits.
  const settings::Range range = settings::findRow(key)->range;
  return readChoice(target, value, option, range.min, range.max);
}

QString readRule(StartOptions& options, const QString& value) {
  return readSetting(options.panel.rule, value, "--rule", "rule");
}

// Up to the maximum population, which the options' table reads first.
QString readPopulation(StartOptions& options, const QString& value) {
  // The upper end is the maximum population asked for, which the parse checks once it is known.
  return readChoice(options.panel.population, value, "--population",
                    settings::findRow("population")->range.min, options.maxPopulation);
}

QString readMaxPopulation(StartOptions& options, const QString& value) {
  // The lower limit is the default itself, so this option can raise the maximum but not lower it.
  return readWhole(options.maxPopulation, value, "--max-population",
                   swarm::DefaultMaximumPopulation, swarm::LargestMaximumPopulation);
}

QString readSightRadius(StartOptions& options, const QString& value) {
  // The hyphenated name serves the error message, the one with an underscore finds the row.
  return readSetting(options.panel.sightRadius, value, "--sight-radius", "sight_radius");
}

QString readNeighbours(StartOptions& options, const QString& value) {
  if (swarm::neighbourSearchNamed(value.toUtf8().constData(), options.neighbours)) return {};
  return QStringLiteral("--neighbours takes scan, cells or auto, not '%1'.").arg(value);
}

QString readColorMode(StartOptions& options, const QString& value) {
  return readSetting(options.panel.colorMode, value, "--color-mode", "color_mode");
}

QString readTrail(StartOptions& options, const QString& value) {
  return readSetting(options.panel.trail, value, "--trail", "trail");
}

// Zero is no window at all.
QString readWindowId(StartOptions& options, const QString& value) {
  const std::uint32_t id = parseWindowId(value);
  if (id == 0)
    return QStringLiteral("--window-id takes an X11 window ID, decimal or 0x hexadecimal, not "
                          "'%1'.")
        .arg(value);
  // The target and the ID are set together, because the ID is used only while the target is not
  // Root.
  options.screenSaver.target = ScreenSaverOptions::Target::WindowId;
  options.screenSaver.windowId = id;
  return {};
}

// WIDTHxHEIGHT, an x or an X between two whole numbers; nothing when the value is not that
// or a side is far beyond any screen's.
std::optional<QSize> sizeOf(const QString& value) {
  // Empty parts are kept so that "800xx600" gives three sides and is refused; skipping them would
  // let it pass for 800x600. "800x" gives two sides, the second empty, which wholeNumber refuses.
  const QStringList sides = value.split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
  if (sides.size() != 2) return std::nullopt;
  const auto width = wholeNumber(sides[0]), height = wholeNumber(sides[1]);
  // Keeps the casts to int below within range; the limits that matter to a film or a window are
  // tested by the callers.
  constexpr qulonglong Beyond = 1'000'000;
  if (!width || !height || *width > Beyond || *height > Beyond) return std::nullopt;
  return QSize(static_cast<int>(*width), static_cast<int>(*height));
}

bool within(const std::optional<QSize>& size, QSize least, QSize most) {
  // An empty size fails at the first operand and nothing is read from it. Callers rely on this:
  // once the test has passed they use the size without asking again.
  return size && size->width() >= least.width() && size->height() >= least.height() &&
         size->width() <= most.width() && size->height() <= most.height();
}

// Both sides even: the film's pictures are stored at half resolution in colour.
QString readFilmSize(StartOptions& options, const QString& value) {
  const std::optional<QSize> size = sizeOf(value);
  // The range test must come first, as the parity tests read the size. 1921x1080 is within the
  // range but leaves a remainder of 1 in its width, so it is refused.
  if (!within(size, {320, 240}, {7680, 4320}) || size->width() % 2 || size->height() % 2)
    return QStringLiteral("--size takes WIDTHxHEIGHT in even numbers from 320x240 to 7680x4320, "
                          "not '%1'.")
        .arg(value);
  options.render.width = size->width();
  options.render.height = size->height();
  return {};
}

// In logical pixels: the window system takes no side of more than 32767, and below 640x480
// the panel and the swarm have no room.
QString readWindowSize(StartOptions& options, const QString& value) {
  const std::optional<QSize> size = sizeOf(value);
  if (!within(size, {640, 480}, {32767, 32767}))
    return QStringLiteral("--window takes WIDTHxHEIGHT from 640x480 to 32767x32767, not '%1'.")
        .arg(value);
  options.windowSize = *size;
  return {};
}

// The refusal and the help line name this limit as 600 and must change with it.
constexpr double LongestSceneGlide = 600;

QString readSceneGlide(StartOptions& options, const QString& value) {
  bool ok = false;
  // The fallback of 0.0 is itself an allowed glide, so it is `ok`, still false, that refuses a
  // value with spaces around it.
  const double seconds = value.trimmed() == value ? value.toDouble(&ok) : 0.0;
  // The negated test also refuses NaN.
  if (!ok || !(seconds >= 0.0 && seconds <= LongestSceneGlide))
    return QStringLiteral("--scene-glide takes a number of seconds from 0 to 600, not '%1'.")
        .arg(value);
  options.sceneGlideSeconds = seconds;
  return {};
}

// PORT alone listens on the loopback only; HOST:PORT where asked, [HOST]:PORT for IPv6.
QString readOscAddress(StartOptions& options, const QString& value) {
  // The last colon parts host from port, so the colons inside an IPv6 address stay with the host:
  // "[::1]:9000" splits into "[::1]" and "9000".
  const qsizetype colon = value.lastIndexOf(u':');
  OscListenAddress address;
  // With a port alone, the host stays the one a new OscListenAddress starts with.
  QString host = colon < 0 ? address.host : value.left(colon);
  // The brackets are only notation: "[::1]" has 5 characters, and the 3 from index 1 are "::1".
  // "[]" becomes empty and is refused below.
  if (host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  // Without a colon the index is -1, so mid(0) takes the whole value as the port.
  const auto port = wholeNumber(value.mid(colon + 1));
  if (host.isEmpty() || !port || *port < 1 || *port > 65535)
    return QStringLiteral("--osc takes PORT or HOST:PORT, a port from 1 to 65535, not '%1'.")
        .arg(value);
  address.host = host;
  address.port = static_cast<int>(*port);
  options.osc = address;
  return {};
}

// The table is built at the first call and shared by later ones. A new option needs only an entry
// here, placed after those whose values its function reads.
const std::vector<OwnOption>& ownOptions() {
  static const std::vector<OwnOption> options = {
      {{"d", "drift"},
       "Start in drift mode, as choosing \"On A\" under Timers does: the panel hidden, the "
       "swarm running and its parameters drifting.",
       {},
       [](StartOptions& o, const QString&) { o.drift = true; return QString(); }},
      {{"s", "screen"},
       "Cover the monitor NAME instead of the primary one.",
       "NAME",
       readScreen},
      {{"list-screens"},
       "Print each monitor's name, size and position, one a line, and end.",
       {},
       [](StartOptions& o, const QString&) { o.listScreens = true; return QString(); }},
      {{"seed"},
       "Seed the random source with N (0 to 4294967295) instead of the clock: the same seed "
       "gives the same first frame.",
       "N",
       readSeed},
      {{"n", "no-sound"},
       "Start with the sound off (\"N\" under Sound) and open no audio device.",
       {},
       [](StartOptions& o, const QString&) { o.noSound = true; return QString(); }},
      {{"settings"},
       "Start with the panel set from FILE, a file written by \"Save Settings…\".",
       "FILE",
       readSettingsFile},
      {{"window"},
       "Start in an ordinary window of WxH logical pixels (at least 640x480) instead of full "
       "screen; F11 switches between the two.",
       "WxH",
       readWindowSize},
      {{"render"},
       "Render a film to FILE (.mp4, .mkv or .webm) without opening a window, then end. Needs "
       "--duration; takes --seed, --settings, --drift and --no-sound as the window does.",
       "FILE",
       readRenderFile},
      {{"duration"}, "The film's length in seconds (up to 86400).", "SECONDS", readDuration},
      {{"fps"}, "The film's frames per second, 1 to 240 (60 unless given).", "N",
       readFramesPerSecond},
      {{"size"},
       "The film's size in pixels, even numbers from 320x240 to 7680x4320 (1920x1080 unless "
       "given).",
       "WxH",
       readFilmSize},
      {{"steps-per-second"},
       "How many steps the swarm takes in a second while the Sim Delay is 0, 1 to 10000; a Sim "
       "Delay adds its pause to every step. Unless given: as fast as it can on the screen, 120 "
       "with --window-id or --root, 300 in a film.",
       "N",
       readStepsPerSecond},
      {{"rule"}, "Start with the behavioural rule N, 0 to 18, as chosen on the panel.", "N",
       readRule},
      // Before --population, whose largest value it sets: the options are read in this order.
      {{"max-population"},
       "Allow up to N agents, 700 to 100000 (700 unless given); the Population slider reaches N.",
       "N",
       readMaxPopulation},
      {{"population"},
       "Start with N agents, 5 to the maximum population (700 unless --max-population raises "
       "it).",
       "N",
       readPopulation},
      {{"sight-radius"}, "Start with the sight radius R, 1 to 400, as set on the panel.", "R",
       readSightRadius},
      {{"neighbours"},
       "How the agents find their neighbours: scan every agent, look in the cells around "
       "each, or auto (unless given): the cells for large swarms. The swarm moves the same "
       "either way.",
       "scan|cells|auto",
       readNeighbours},
      {{"color-mode"}, "Start with the colour mode N, 0 to 12, as chosen on the panel.", "N",
       readColorMode},
      {{"trail"},
       "Start with the trail N: 0 no trail, 1 black, 2 last, 3 same colour.",
       "N",
       readTrail},
      {{"window-id"},
       "Draw the swarm into the existing X11 window ID (decimal or 0x hexadecimal) instead of a "
       "window of its own, as a screen saver asks: no panel, no keys, drifting.",
       "ID",
       readWindowId},
      {{"root"},
       "As --window-id, into the window named by XSCREENSAVER_WINDOW, or the root window.",
       {},
       [](StartOptions& o, const QString&) {
         // The window is not looked up here; hostWindow does that once the application object
         // exists.
         o.screenSaver.target = ScreenSaverOptions::Target::Root;
         return QString();
       }},
      {{"no-drift"}, "With --window-id or --root: do not start in drift mode.", {},
       [](StartOptions& o, const QString&) { o.screenSaver.noDrift = true; return QString(); }},
      {{"sound"}, "With --window-id or --root: play the sound, which is otherwise off.", {},
       [](StartOptions& o, const QString&) { o.screenSaver.sound = true; return QString(); }},
      {{"scene-glide"},
       "Let a recalled scene's sliders glide from where they are to the scene's values over "
       "SECONDS (0 to 600; 0, at once, unless given); its groups change at once.",
       "SECONDS",
       readSceneGlide},
      {{"osc"},
       "Let other programs play the panel over OSC (UDP) at PORT on this machine only, or at "
       "HOST:PORT (0.0.0.0:PORT for the whole network). OSC has no authentication.",
       "PORT|HOST:PORT",
       readOscAddress},
      {{"osc-list"},
       "Print every OSC address (address, types, range, meaning), one a line, and end.",
       {},
       [](StartOptions& o, const QString&) { o.listOsc = true; return QString(); }},
  };
  return options;
}

// The window system's own options, which the application object takes out of the command line
// once it exists. They are known here so that the parse before it does not refuse them.
struct ToolkitOption {
  const char* name;
  // Tells the parser whether the next argument belongs to the option. Were "style" marked false,
  // the second word of "-style fusion" would be refused as an unexpected argument.
  bool takesValue;
};
constexpr ToolkitOption toolkitOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},       {"qwindowgeometry", true},    {"geometry", true},
    {"qwindowtitle", true}, {"title", true},              {"qwindowicon", true},
    {"icon", true},         {"display", true},            {"name", true},
    {"session", true},      {"style", true},              {"stylesheet", true},
    {"qmljsdebugger", true}, {"reverse", false},          {"widgetcount", false},
    {"nograb", false},      {"dograb", false},            {"sync", false},
    {"testability", false},
};

// These options are accepted but not applied: the parse neither reads their values nor removes
// them from the arguments, which the application object goes through later.
QCommandLineOption toolkitOption(const ToolkitOption& known) {
  QCommandLineOption option(QString::fromLatin1(known.name));
  if (known.takesValue) option.setValueName(QStringLiteral("value"));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

QCommandLineOption commandLineOption(const OwnOption& own) {
  QCommandLineOption option(own.names, own.description);
  // For Qt an option takes a value exactly when it has a value name, so leaving it unset makes a
  // switch.
  if (!own.valueName.isEmpty()) option.setValueName(own.valueName);
  return option;
}

// The film's own options belong to --render, which needs to know how long the film runs.
QString renderMistake(const QCommandLineParser& parser) {
  // Asks the parser rather than the options already filled in, which could not tell "--fps 60"
  // from the default of 60.
  const bool rendering = parser.isSet(QStringLiteral("render"));
  if (rendering && !parser.isSet(QStringLiteral("duration")))
    return QStringLiteral("--render needs --duration SECONDS.");
  if (rendering) return {};
  // Only the first one found is named: with --fps and --size both given, the message speaks of
  // --fps.
  for (const char* filmOption : {"duration", "fps", "size"}) {
    if (parser.isSet(QLatin1String(filmOption)))
      return QStringLiteral("--%1 is used only with --render.").arg(QLatin1String(filmOption));
  }
  return {};
}

// A screen saver's display has one window to draw into, and nothing else to open.
QString screenSaverMistake(const QCommandLineParser& parser) {
  const bool windowId = parser.isSet(QStringLiteral("window-id"));
  const bool root = parser.isSet(QStringLiteral("root"));
  if (windowId && root) return QStringLiteral("--window-id and --root cannot go together.");
  // Says "--root" even when neither option was given, but it is read only in the branch where one
  // of them was.
  const QString mode = windowId ? QStringLiteral("--window-id") : QStringLiteral("--root");
  // Tested ahead of the mode, so the pair gets this message even without --window-id or --root,
  // rather than the one about --sound alone.
  if (parser.isSet(QStringLiteral("sound")) && parser.isSet(QStringLiteral("no-sound")))
    return QStringLiteral("--sound and --no-sound cannot go together.");
  if (windowId || root) {
    // Refused here because main would otherwise drop one of the two requests without a word: it
    // renders before it looks at the screen saver's target, and looks at --screen and
    // --list-screens only after it.
    for (const char* other : {"render", "window", "screen", "list-screens"}) {
      if (parser.isSet(QLatin1String(other)))
        return QStringLiteral("--%1 cannot go with %2.").arg(QLatin1String(other), mode);
    }
    return {};
  }
  for (const char* own : {"no-drift", "sound"}) {
    if (parser.isSet(QLatin1String(own)))
      return QStringLiteral("--%1 is used only with --window-id or --root.").arg(QLatin1String(own));
  }
  return {};
}

// The line quotes what was typed: a line break or a terminal's control character in an argument
// is shown as an escape, so that the answer stays the one line it is.
CommandLine mistake(const QString& line) {
  // The options in the middle are fresh ones, so nothing from a half-read command line reaches the
  // caller.
  return {CommandLine::Outcome::Error, {}, escapedForOneLine(line) + QStringLiteral(" See --help.")};
}

// The usage line names the program as it was started, without its folder.
QString helpText(const QCommandLineParser& parser, const QString& program) {
  QString text = parser.helpText();
  // Only the first line, Qt's own usage line, is replaced. The rest is taken from the line break
  // onwards, break included, so none is added unless the text had no break at all.
  const qsizetype end = text.indexOf(u'\n');
  const QString usage = QStringLiteral("Usage: %1 [options]").arg(program);
  return usage + (end < 0 ? QString(u'\n') : text.mid(end));
}

QString versionText() {
  // Both values are static in QCoreApplication and must be set before the parse, as main does; no
  // application object is needed.
  return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
         u'\n';
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Like the window system's own options, long names may follow a single dash.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("A swarm of agents on the whole screen, steered from a floating panel."));
  const auto [help, version] = addHelpAndVersion(parser);
  // The loop below pairs own[i] with entry i of the table, so this list must keep the table's
  // order and length.
  const std::vector<QCommandLineOption> own =
      addOwnOptions(parser, ownOptions(), commandLineOption);
  for (const ToolkitOption& known : toolkitOptions) parser.addOption(toolkitOption(known));

  // parse() reports a failure where process() would print and exit, and it reads the list it is
  // given, so this can run before the application object exists.
  if (!parser.parse(arguments)) return mistake(parser.errorText());
  const QString program = arguments.isEmpty() ? QStringLiteral("vantrell")
                                              : QFileInfo(arguments.first()).fileName();
  // Help and version are answered before any value is checked, so "--help --fps 999" prints the
  // help. An unknown option still wins over both, because the parse has failed by then.
  if (parser.isSet(help)) return {CommandLine::Outcome::Help, {}, helpText(parser, program)};
  if (parser.isSet(version)) return {CommandLine::Outcome::Version, {}, versionText()};
  if (!parser.positionalArguments().isEmpty())
    return mistake(QStringLiteral("Unexpected argument '%1'.")
                       .arg(parser.positionalArguments().first()));

  CommandLine result;
  // Going by the table makes the typed order irrelevant: "--population 3000 --max-population 5000"
  // passes, as the maximum is already 5000 when 3000 is read.
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (!parser.isSet(own[i])) continue;
    // value() returns the last one when an option is repeated: "--fps 999 --fps 30" gives 30, and
    // 999 is not checked.
    const QString error = ownOptions()[i].apply(result.options, parser.value(own[i]));
    if (!error.isEmpty()) return mistake(error);
  }
  if (const QString error = renderMistake(parser); !error.isEmpty()) return mistake(error);
  if (const QString error = screenSaverMistake(parser); !error.isEmpty()) return mistake(error);
  // Copied only when the option was given, so that a film otherwise keeps the pace its options
  // start with. It waits until the loop is over because --render and --steps-per-second are
  // separate entries.
  if (!result.options.render.file.isEmpty() && result.options.stepsPerSecond)
    result.options.render.stepsPerSecond = *result.options.stepsPerSecond;
  return result;
}

}  // namespace desktop
