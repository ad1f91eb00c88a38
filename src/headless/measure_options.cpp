/*
 * Turns the command line into checked options, or into the text and outcome to end with. A table
 * holds an entry for each of the program's own options, with a function that checks a value and
 * stores it. parseMeasureOptions hands the table to Qt's parser, then runs those functions in
 * table order, not in the order typed. They return an empty string on success and a sentence for
 * the user on failure, and the first failure ends the parsing. Rules that span several options
 * come last, once defaults and given values are all in place.
 */
#include "headless/measure_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "desktop/option_parser.h"
#include "desktop/shown_text.h"
#include "headless/program_version.h"
#include "settings/setting_rows.h"

namespace headless {
namespace {

// A long run on a cluster takes days at this many steps; more is a typing mistake.
constexpr std::int64_t MostSteps = 1'000'000'000;

// The window's own limits: any world measured here is one a window can show.
constexpr int NarrowestWorld = 640, LowestWorld = 480, WidestWorld = 32767;

// Digits only, with a minus sign in front where `signed` allows it: toLongLong alone would also
// take a plus sign and spaces.
std::optional<qlonglong> wholeNumber(const QString& value, bool withSign = false) {
  const QString digits = withSign && value.startsWith(u'-') ? value.mid(1) : value;
  // Eighteen digits stay below the largest qlonglong, about 9.22e18, so the conversion cannot
  // overflow and needs no test of its own. Leading zeros count towards the eighteen, and a lone
  // minus sign leaves no digits and is refused.
  const bool digitsOnly = !digits.isEmpty() && digits.size() <= 18 &&
                          std::all_of(digits.begin(), digits.end(),
                                      [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digitsOnly) return std::nullopt;
  return value.toLongLong();
}

// Leaves the target as it was on failure. The value goes into the message last, so that a percent
// sign and digit typed by the user are not taken for a place to fill.
template <class Number>
QString readWhole(Number& target, const QString& value, const QString& option, qlonglong low,
                  qlonglong high) {
  const auto number = wholeNumber(value);
  if (!number || *number < low || *number > high)
    return QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'.")
        .arg(option)
        .arg(low)
        .arg(high)
        .arg(value);
  // The range was tested on the wide number, so the cast loses nothing as long as both bounds fit
  // the target: 4294967295 just fits the seed's 32 bits.
  target = static_cast<Number>(*number);
  return {};
}

// A control's value, within the range of its row.
QString readChoice(std::optional<int>& target, const QString& value, const char* option,
                   std::string_view key) {
  // The key must name an existing row, since the pointer is followed at once; the callers pass
  // fixed keys from the option table.
  const settings::Range range = settings::findRow(key)->range;
  // Read into a plain int first, so that the optional stays empty unless the value passes.
  int number = 0;
  QString error = readWhole(number, value, QLatin1String(option), range.min, range.max);
  if (error.isEmpty()) target = number;
  return error;
}

QString readSize(MeasureOptions& options, const QString& value) {
  // Empty parts are kept so that a stray x is noticed: "640x480x" gives three parts and "640x" an
  // empty second one, and both are refused. "1920X1080" is taken, as case does not matter.
  const QStringList sides = value.split(u'x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
  const auto width = sides.size() == 2 ? wholeNumber(sides[0]) : std::nullopt;
  const auto height = sides.size() == 2 ? wholeNumber(sides[1]) : std::nullopt;
  if (!width || !height || *width < NarrowestWorld || *height < LowestWorld ||
      *width > WidestWorld || *height > WidestWorld)
    return QStringLiteral("--size takes WIDTHxHEIGHT from %1x%2 to %3x%3, not '%4'.")
        .arg(NarrowestWorld)
        .arg(LowestWorld)
        .arg(WidestWorld)
        .arg(value);
  options.width = static_cast<int>(*width);
  options.height = static_cast<int>(*height);
  return {};
}

// A value as the settings file writes it: a number, true or false, or #rrggbb.
std::optional<qlonglong> settingValue(const settings::SettingRow& row, const QString& text) {
  // Any other text goes on to the number below, so a row written as true or false takes digits as
  // well.
  if (row.written == settings::Written::Truth && (text == u"true" || text == u"false"))
    return text == u"true" ? 1 : 0;
  // "#ff8000" becomes 0xff8000, that is 16744448. Text of another length or without the # falls
  // through to the plain number, where a # is refused.
  if (row.written == settings::Written::Colour && text.size() == 7 && text.startsWith(u'#')) {
    bool ok = false;
    const qlonglong colour = text.mid(1).toLongLong(&ok, 16);
    // A conversion in base 16 also takes a plus sign or a 0x prefix, so "#+12345" and "#0x12ab"
    // have the right length and convert; testing each character refuses them.
    const bool hexOnly = std::all_of(text.begin() + 1, text.end(), [](QChar c) {
      return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    return ok && hexOnly ? std::optional(colour) : std::nullopt;
  }
  // The minus sign is let through here, and the caller's range test decides whether the row takes
  // a negative value.
  return wholeNumber(text, true);
}

// KEY=VALUE, a setting by its key in the settings file and a value within its row's range.
QString readSetting(MeasureOptions& options, const QString& text) {
  // The first equals sign divides the text, so "a=b=c" has the value "b=c". Without one the
  // position is -1 and key and value are both the whole text, but no row is looked up and the
  // message below answers.
  const qsizetype equals = text.indexOf(u'=');
  const QString key = text.left(equals), value = text.mid(equals + 1);
  const settings::SettingRow* row = equals < 0 ? nullptr : settings::findRow(key.toStdString());
  if (equals < 0 || !row)
    return QStringLiteral("--set takes KEY=VALUE with a setting's key (sight_radius, space, "
                          "obstacle_1/left…), not '%1'.")
        .arg(text);
  // Drift changes the settings on the window's clock, which a run with no window has not.
  if (row->isTimers())
    return QStringLiteral("--set: the drift timers do not run with no window, not '%1'.").arg(text);
  const auto number = settingValue(*row, value);
  if (!number || *number < row->range.min || *number > row->range.max)
    return QStringLiteral("--set %1 takes a value from %2 to %3, not '%4'.")
        .arg(key)
        .arg(row->range.min)
        .arg(row->range.max)
        .arg(value);
  // A key given twice is stored twice, in the order typed; nothing is merged here.
  options.settings.push_back({key.toStdString(), static_cast<int>(*number)});
  return {};
}

// A file to write: standard output, or a name in a folder that exists.
QString readOutput(std::string& target, const QString& value, const char* option) {
  if (value.isEmpty()) return QStringLiteral("%1 takes the path of a CSV file, or -.").arg(option);
  // A bare name such as "run.csv" is looked for in the current folder. Only the folder is tested,
  // the file itself is not opened, and "-" skips the test.
  const QFileInfo file(value);
  if (value != QLatin1String(StandardOutput.c_str()) &&
      (file.fileName().isEmpty() || !file.absoluteDir().exists()))
    return QStringLiteral("%1: the folder '%2' does not exist.").arg(option, file.absolutePath());
  target = value.toStdString();
  return {};
}

QString readSeed(MeasureOptions& options, const QString& value) {
  std::uint32_t seed = 0;
  QString error = readWhole(seed, value, QStringLiteral("--seed"), 0, 0xFFFFFFFFll);
  // Set even for 0, so that --seed 0 stays distinct from no seed at all, which leaves the optional
  // empty.
  if (error.isEmpty()) options.seed = seed;
  return error;
}

struct OwnOption {
  QString name;
  QString description;
  QString valueName;
  // A plain function pointer, so a lambda in the table can capture nothing and works only through
  // its arguments. An empty result means the value was stored.
  QString (*apply)(MeasureOptions& options, const QString& value);
};

// Built at the first call and kept, so each call gives the same entries in the same order. That
// order matters twice: it is the order in which values are applied, and the index pairs an entry
// with its Qt option.
const std::vector<OwnOption>& ownOptions() {
  static const std::vector<OwnOption> options = {
      {"steps", "Run N steps (1 to 1000000000).", "N",
       [](MeasureOptions& o, const QString& v) {
         return readWhole(o.steps, v, QStringLiteral("--steps"), 1, MostSteps);
       }},
      {"out", "Write the measures to FILE.csv, and what the run was to FILE.json beside it; - "
              "writes the measures to standard output and no summary.",
       "FILE.csv", [](MeasureOptions& o, const QString& v) { return readOutput(o.out, v, "--out"); }},
      {"every", "A row of measures after every K steps (10 unless given).", "K",
       [](MeasureOptions& o, const QString& v) {
         return readWhole(o.every, v, QStringLiteral("--every"), 1, MostSteps);
       }},
      {"trajectories", "Also write every live agent's position and velocity at the same steps "
                       "to FILE.csv, in full precision.",
       "FILE.csv",
       [](MeasureOptions& o, const QString& v) {
         return readOutput(o.trajectories, v, "--trajectories");
       }},
      {"settings", "Start with the settings of FILE, a file written by \"Save Settings…\".",
       "FILE",
       [](MeasureOptions& o, const QString& v) {
         // Only an empty path is refused here; the file is neither looked for nor read.
         if (v.isEmpty()) return QStringLiteral("--settings takes the path of a settings file.");
         o.settingsFile = v.toStdString();
         return QString();
       }},
      {"seed", "Seed the random source with N (0 to 4294967295) instead of the clock.", "N",
       readSeed},
      {"size", "The world's size in pixels (1920x1080 unless given).", "WxH", readSize},
      {"rule", "The behavioural rule N, as chosen on the panel.", "N",
       [](MeasureOptions& o, const QString& v) {
         return readChoice(o.panel.rule, v, "--rule", "rule");
       }},
      // Before --population, whose upper end it is.
      {"max-population",
       "The largest population, 700 to 100000 (700 unless given), as the program takes it.", "N",
       [](MeasureOptions& o, const QString& v) {
         return readWhole(o.maxPopulation, v, QStringLiteral("--max-population"),
                          swarm::DefaultMaximumPopulation, swarm::LargestMaximumPopulation);
       }},
      {"population", "N agents, 5 to the largest population.", "N",
       [](MeasureOptions& o, const QString& v) {
         // The upper end is the value --max-population has already stored, wherever it was typed:
         // "--population 5000 --max-population 10000" passes, while --population 5000 alone is
         // held to the default maximum and refused.
         int number = 0;
         const QString error =
             readWhole(number, v, QStringLiteral("--population"),
                       settings::findRow("population")->range.min, o.maxPopulation);
         if (error.isEmpty()) o.panel.population = number;
         return error;
       }},
      {"neighbours", "How the agents find their neighbours: scan, cells or auto (the default).",
       "HOW",
       [](MeasureOptions& o, const QString& v) {
         if (swarm::neighbourSearchNamed(v.toUtf8().constData(), o.neighbours)) return QString();
         return QStringLiteral("--neighbours takes scan, cells or auto, not '%1'.").arg(v);
       }},
      {"color-mode", "The colour mode N, as chosen on the panel.", "N",
       [](MeasureOptions& o, const QString& v) {
         return readChoice(o.panel.colorMode, v, "--color-mode", "color_mode");
       }},
      {"trail", "The trail N: 0 no trail, 1 black, 2 last, 3 same colour.", "N",
       [](MeasureOptions& o, const QString& v) {
         return readChoice(o.panel.trail, v, "--trail", "trail");
       }},
      {"sight-radius", "The sight radius R, as set on the panel.", "R",
       [](MeasureOptions& o, const QString& v) {
         return readChoice(o.panel.sightRadius, v, "--sight-radius", "sight_radius");
       }},
      {"set", "Set one setting by its key in the settings file (sight_radius=50, space=0, "
              "obstacle_1/visible=true…), after the file and the options above; may be given "
              "again.",
       "KEY=VALUE", readSetting},
  };
  return options;
}

QCommandLineOption commandLineOption(const OwnOption& own) {
  QCommandLineOption option(own.name, own.description, own.valueName);
  return option;
}

// Escaping the finished sentence covers whatever the user typed that is quoted in it, so a line
// break in a value cannot split the message. The options are returned at their defaults.
ParsedOptions mistake(const QString& line) {
  return {ParsedOptions::Outcome::Error, {},
          desktop::escapedForOneLine(line) + QStringLiteral(" See --help.")};
}

// The whole command line, once each option is fine on its own.
QString combinationMistake(const MeasureOptions& options) {
  if (options.out.empty()) return QStringLiteral("--out FILE.csv is needed.");
  // Zero can only mean that the option was not given, since --steps itself refuses anything below
  // 1.
  if (options.steps == 0) return QStringLiteral("--steps N is needed.");
  // The default counts too: --steps 5 without --every is refused, because 10 is more than 5.
  if (options.every > options.steps)
    return QStringLiteral("--every %1 is more than the %2 steps: no row would be written.")
        .arg(options.every)
        .arg(options.steps);
  // This also refuses "-" for both, which would mix two tables in one stream. A missing
  // --trajectories is empty and cannot match, as --out is known to be filled by now.
  if (options.out == options.trajectories)
    return QStringLiteral("--out and --trajectories cannot both be '%1'.")
        .arg(QString::fromStdString(options.out));
  return {};
}

// Replaces the first line of Qt's text, its general usage line, with one that names the required
// options. The rest is kept from its line break on, so no other break is added.
QString helpText(const QCommandLineParser& parser, const QString& program) {
  QString text = parser.helpText();
  const qsizetype end = text.indexOf(u'\n');
  const QString usage = QStringLiteral("Usage: %1 --steps N --out FILE.csv [options]").arg(program);
  return usage + (end < 0 ? QString(u'\n') : text.mid(end));
}

}  // namespace

ParsedOptions parseMeasureOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Runs the swarm with no window, as fast as it goes, and writes how ordered it is."));
  const auto [help, version] = desktop::addHelpAndVersion(parser);
  const std::vector<QCommandLineOption> own =
      desktop::addOwnOptions(parser, ownOptions(), commandLineOption);

  // Unlike process(), parse() does not end the program on an unknown option or a missing value, so
  // the caller decides what to print and which status to return.
  if (!parser.parse(arguments)) return mistake(parser.errorText());
  const QString program = arguments.isEmpty() ? QString::fromLatin1(ProgramName)
                                              : QFileInfo(arguments.first()).fileName();
  // Answered before the values are checked, so that --help works without --steps and --out, and
  // even beside a bad value.
  if (parser.isSet(help)) return {ParsedOptions::Outcome::Help, {}, helpText(parser, program)};
  if (parser.isSet(version))
    return {ParsedOptions::Outcome::Version, {},
            QStringLiteral("%1 %2\n").arg(QLatin1String(ProgramName),
                                           QString::fromStdString(programVersion()))};
  if (!parser.positionalArguments().isEmpty())
    return mistake(QStringLiteral("Unexpected argument '%1'.")
                       .arg(parser.positionalArguments().first()));

  ParsedOptions result;
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Every value of an option given again: --set keeps each, the rest the last.
    for (const QString& value : parser.values(own[i])) {
      // The entry at this index must be the one the Qt option was made from. With several bad
      // values the first in table order is reported, so a bad --steps comes before a bad --out
      // however they were typed.
      const QString error = ownOptions()[i].apply(result.options, value);
      if (!error.isEmpty()) return mistake(error);
    }
  }
  if (const QString error = combinationMistake(result.options); !error.isEmpty())
    return mistake(error);
  return result;
}

std::vector<settings::StartChoice> startChoicesOf(const MeasureOptions& options) {
  std::vector<settings::StartChoice> choices = desktop::startChoicesOf(options.panel);
  // Appended without merging: with --rule and --set rule=… both given, the list holds two choices
  // for the one key, the one from --set later.
  choices.insert(choices.end(), options.settings.begin(), options.settings.end());
  return choices;
}

}  // namespace headless
