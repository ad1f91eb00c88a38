// Any command line through the program's own parse: the bytes split at each NUL into arguments,
// which is every argument list a program can be given, each decoded as main decodes it. The
// parse never crashes or hangs and always gives one verdict: a start with no text, help or the
// version for standard output, or a mistake named in one readable line with status 2; the same
// arguments give the same verdict again.

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "desktop/command_line.h"
#include "fuzz_check.h"

namespace {

using desktop::CommandLine;
using fuzzing::expect;

bool sameStart(const desktop::StartOptions& a, const desktop::StartOptions& b) {
  return a.drift == b.drift && a.screenName == b.screenName && a.listScreens == b.listScreens &&
         a.seed == b.seed && a.noSound == b.noSound && a.settingsFile == b.settingsFile &&
         a.windowSize == b.windowSize && a.render == b.render && a.screenSaver == b.screenSaver &&
         a.panel == b.panel && a.stepsPerSecond == b.stepsPerSecond &&
         a.maxPopulation == b.maxPopulation && a.neighbours == b.neighbours;
}

// A window and a film are only ever of sizes the program can make, a film only as long as it
// may run; and the film's own options come only with a film.
void expectSizesInRange(const desktop::StartOptions& options) {
  if (options.windowSize) {
    const QSize size = *options.windowSize;
    expect(size.width() >= 640 && size.height() >= 480 && size.width() <= 32767 &&
               size.height() <= 32767,
           "the window's size is within range", QString::number(size.width()));
  }
  const auto inRange = [](const std::optional<int>& value, int low, int high) {
    return !value || (*value >= low && *value <= high);
  };
  expect(inRange(options.stepsPerSecond, 1, 10000), "the pace is in range");
  const desktop::PanelChoices& panel = options.panel;
  expect(inRange(panel.rule, 0, 18) && inRange(panel.population, 5, options.maxPopulation) &&
             options.maxPopulation <= swarm::LargestMaximumPopulation &&
             inRange(panel.colorMode, 0, 12) && inRange(panel.trail, 0, 3) &&
             inRange(panel.sightRadius, 1, 400),
         "the panel's choices are in range");
  expect(!options.screenSaver.active() || options.render.file.isEmpty(),
         "a screen saver's display makes no film");
  expect(options.sceneGlideSeconds >= 0 && options.sceneGlideSeconds <= 600,
         "a scene's glide lasts from 0 to 600 seconds", QString::number(options.sceneGlideSeconds));
  const desktop::RenderOptions& film = options.render;
  if (film.file.isEmpty()) {
    expect(film == desktop::RenderOptions{}, "no film, no film options");
    return;
  }
  expect(film.durationSeconds > 0 && film.durationSeconds <= 86400, "the film's length is in range",
         QString::number(film.durationSeconds));
  expect(film.fps >= 1 && film.fps <= 240, "the frame rate is in range", QString::number(film.fps));
  expect(film.width >= 320 && film.width <= 7680 && film.height >= 240 && film.height <= 4320 &&
             film.width % 2 == 0 && film.height % 2 == 0,
         "the film's size is even and in range", QString::number(film.width));
  expect(film.stepsPerSecond >= 1 && film.stepsPerSecond <= 10000, "the step rate is in range",
         QString::number(film.stepsPerSecond));
}

// Whether some argument, or the part of one after an option's "=", passes `is`.
template <class Test>
bool given(const QStringList& arguments, Test is) {
  return std::any_of(arguments.begin(), arguments.end(), [&is](const QString& argument) {
    if (is(argument)) return true;
    for (qsizetype at = argument.indexOf(u'='); at >= 0; at = argument.indexOf(u'=', at + 1))
      if (is(argument.mid(at + 1))) return true;
    return false;
  });
}

// Every value of a start is one that was given whole; none is made up.
void expectValuesGiven(const desktop::StartOptions& options, const QStringList& arguments) {
  const auto equal = [](const QString& value) {
    return [&value](const QString& text) { return text == value; };
  };
  if (!options.screenName.isEmpty())
    expect(given(arguments, equal(options.screenName)), "the monitor is one given",
           options.screenName);
  if (!options.render.file.isEmpty())
    expect(given(arguments, equal(options.render.file)), "the film is one given",
           options.render.file);
  if (!options.settingsFile.isEmpty())
    expect(given(arguments, equal(options.settingsFile)), "the settings file is one given",
           options.settingsFile);
  if (options.seed) {
    const QString digits = QString::number(*options.seed);
    const auto sameNumber = [&digits](const QString& text) {
      qsizetype zeros = 0;
      while (zeros + 1 < text.size() && text[zeros] == u'0') ++zeros;
      return text.mid(zeros) == digits;
    };
    expect(given(arguments, sameNumber), "the seed is one given, in digits", digits);
  }
}

void expectOneVerdict(const CommandLine& parsed, const QStringList& arguments) {
  switch (parsed.outcome) {
    case CommandLine::Outcome::Start:
      expect(parsed.text.isEmpty(), "a start has nothing to print", parsed.text);
      expect(parsed.exitStatus() == 0, "a start is no mistake");
      expectValuesGiven(parsed.options, arguments);
      expectSizesInRange(parsed.options);
      break;
    case CommandLine::Outcome::Help:
      expect(parsed.text.startsWith(QStringLiteral("Usage: ")) && parsed.text.endsWith(u'\n'),
             "help starts with the usage line and ends a line", parsed.text);
      expect(parsed.exitStatus() == 0, "help is no mistake");
      break;
    case CommandLine::Outcome::Version:
      expect(parsed.text == QStringLiteral("Vantrell 1.0\n"), "the version is printed",
             parsed.text);
      expect(parsed.exitStatus() == 0, "the version is no mistake");
      break;
    case CommandLine::Outcome::Error:
      // What was typed is quoted whole; an escape (\u202e) takes at most six characters.
      expect(fuzzing::isOneReadableLine(parsed.text, 6 * arguments.join(u' ').size() + 200) &&
                 parsed.text.endsWith(QStringLiteral("See --help.")),
             "a mistake is one readable line that says where to look", parsed.text);
      expect(parsed.exitStatus() == desktop::UsageErrorStatus, "a mistake ends with status 2");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QCoreApplication::setApplicationName(QStringLiteral("Vantrell"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList arguments = fuzzing::argumentsOf(QStringLiteral("vantrell"), data, size);
  const CommandLine parsed = desktop::parseCommandLine(arguments);
  expectOneVerdict(parsed, arguments);

  const CommandLine again = desktop::parseCommandLine(arguments);
  expect(again.outcome == parsed.outcome && again.text == parsed.text &&
             sameStart(again.options, parsed.options),
         "the same arguments give the same verdict");
  return 0;
}
