#include "desktop/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "desktop/shown_text.h"

namespace desktop {
namespace {

// One option of the program's own: its names, its help line, the name of its value (empty for
// a switch), and how its value goes into the options; `apply` returns an error line, or an
// empty string when the value is fine.
struct OwnOption {
  QStringList names;
  QString description;
  QString valueName;
  QString (*apply)(StartOptions& options, const QString& value);
};

QString readSeed(StartOptions& options, const QString& value) {
  bool ok = false;
  const qulonglong seed = value.toULongLong(&ok, 10);
  // toULongLong takes a sign and spaces; a seed is digits only.
  const bool digitsOnly = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  if (!ok || !digitsOnly || seed > 0xFFFFFFFFull)
    return QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '%1'.").arg(value);
  options.seed = static_cast<std::uint32_t>(seed);
  return {};
}

QString readScreen(StartOptions& options, const QString& value) {
  if (value.isEmpty()) return QStringLiteral("--screen takes the name of a monitor.");
  options.screenName = value;
  return {};
}

QString readSettingsFile(StartOptions& options, const QString& value) {
  if (value.isEmpty()) return QStringLiteral("--settings takes the path of a settings file.");
  options.settingsFile = value;
  return {};
}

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
  };
  return options;
}

// The window system's own options, which the application object takes out of the command line
// once it exists. They are known here so that the parse before it does not refuse them.
struct ToolkitOption {
  const char* name;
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

QCommandLineOption toolkitOption(const ToolkitOption& known) {
  QCommandLineOption option(QString::fromLatin1(known.name));
  if (known.takesValue) option.setValueName(QStringLiteral("value"));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

QCommandLineOption commandLineOption(const OwnOption& own) {
  QCommandLineOption option(own.names, own.description);
  if (!own.valueName.isEmpty()) option.setValueName(own.valueName);
  return option;
}

// The line quotes what was typed: a line break or a terminal's control character in an argument
// is shown as an escape, so that the answer stays the one line it is.
CommandLine mistake(const QString& line) {
  return {CommandLine::Outcome::Error, {}, escapedForOneLine(line) + QStringLiteral(" See --help.")};
}

// The usage line names the program as it was started, without its folder.
QString helpText(const QCommandLineParser& parser, const QString& program) {
  QString text = parser.helpText();
  const qsizetype end = text.indexOf(u'\n');
  const QString usage = QStringLiteral("Usage: %1 [options]").arg(program);
  return usage + (end < 0 ? QString(u'\n') : text.mid(end));
}

QString versionText() {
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
  const QCommandLineOption help({"h", "help"}, QStringLiteral("Print this help and end."));
  const QCommandLineOption version({"v", "version"},
                                   QStringLiteral("Print the program's version and end."));
  parser.addOption(help);
  parser.addOption(version);
  std::vector<QCommandLineOption> own;
  for (const OwnOption& option : ownOptions()) {
    own.push_back(commandLineOption(option));
    parser.addOption(own.back());
  }
  for (const ToolkitOption& known : toolkitOptions) parser.addOption(toolkitOption(known));

  if (!parser.parse(arguments)) return mistake(parser.errorText());
  const QString program = arguments.isEmpty() ? QStringLiteral("vantrell")
                                              : QFileInfo(arguments.first()).fileName();
  if (parser.isSet(help)) return {CommandLine::Outcome::Help, {}, helpText(parser, program)};
  if (parser.isSet(version)) return {CommandLine::Outcome::Version, {}, versionText()};
  if (!parser.positionalArguments().isEmpty())
    return mistake(QStringLiteral("Unexpected argument '%1'.")
                       .arg(parser.positionalArguments().first()));

  CommandLine result;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (!parser.isSet(own[i])) continue;
    const QString error = ownOptions()[i].apply(result.options, parser.value(own[i]));
    if (!error.isEmpty()) return mistake(error);
  }
  return result;
}

}  // namespace desktop
