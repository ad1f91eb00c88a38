// Any command line through vantrell-measure's own parse. The parse never crashes or hangs and
// gives one verdict: a run whose every value lies within its range, help or the version, or a
// mistake named in one readable line with status 2; the same arguments give it again.

#include <QCoreApplication>
#include <QStringList>
#include <cstdint>

#include "fuzz_check.h"
#include "headless/measure_options.h"
#include "settings/setting_rows.h"

namespace {

using fuzzing::expect;
using headless::MeasureOptions;
using headless::ParsedOptions;

// An absent value passes. The lower bound comes from the setting's row and the upper from the
// caller, for a setting whose ceiling the run itself can move. The row is used unchecked, so the
// key has to name an existing one.
bool within(const std::optional<int>& value, const char* key, int highest) {
  return !value || (*value >= settings::findRow(key)->range.min && *value <= highest);
}

// Both bounds come from the row here, which is looked up even when no value was given.
bool within(const std::optional<int>& value, const char* key) {
  return within(value, key, settings::findRow(key)->range.max);
}

void expectRunInRange(const MeasureOptions& o) {
  // The upper bound on `every` leaves room for at least one row: a run of 10 steps may have
  // `every` from 1 to 10, not 11.
  expect(o.steps >= 1 && o.every >= 1 && o.every <= o.steps, "the steps and rows are in range",
         QString::number(o.steps));
  expect(!o.out.empty(), "a run has somewhere to write");
  expect(o.width >= 640 && o.height >= 480 && o.width <= 32767 && o.height <= 32767,
         "the world's size is in range", QString::number(o.width));
  // The default is the floor here, so the option can raise the ceiling but not lower it. This
  // comes before the panel's choices because the population is then measured against this ceiling.
  expect(o.maxPopulation >= swarm::DefaultMaximumPopulation &&
             o.maxPopulation <= swarm::LargestMaximumPopulation,
         "the largest population is in range", QString::number(o.maxPopulation));
  const desktop::PanelChoices& p = o.panel;
  expect(within(p.rule, "rule") && within(p.population, "population", o.maxPopulation) &&
             within(p.colorMode, "color_mode") && within(p.trail, "trail") &&
             within(p.sightRadius, "sight_radius"),
         "the named choices are in range");
  for (const settings::StartChoice& choice : o.settings) {
    const settings::SettingRow* row = settings::findRow(choice.key);
    // The order matters: an unknown key gives a null row, which has to stop the test before the
    // row is read. Rows of timers are refused whatever their value.
    expect(row && !row->isTimers() && row->range.contains(choice.value),
           "a setting given is a setting, within its range", QString::fromStdString(choice.key));
  }
}

void expectOneVerdict(const ParsedOptions& parsed, const QStringList& arguments) {
  switch (parsed.outcome) {
    case ParsedOptions::Outcome::Run:
      expect(parsed.exitStatus() == 0, "a run is no mistake");
      expectRunInRange(parsed.options);
      break;
    case ParsedOptions::Outcome::Help:
    case ParsedOptions::Outcome::Version:
      expect(!parsed.text.isEmpty() && parsed.text.endsWith(u'\n') && parsed.exitStatus() == 0,
             "help and the version are printed whole, and are no mistake", parsed.text);
      break;
    case ParsedOptions::Outcome::Error:
      expect(fuzzing::isOneReadableLine(parsed.text, 6 * arguments.join(u' ').size() + 200),
             "a mistake is one readable line", parsed.text);
      expect(parsed.exitStatus() == headless::UsageErrorStatus, "a mistake ends with status 2");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Empty input still gives a list of one, the program's name.
  const QStringList arguments =
      fuzzing::argumentsOf(QStringLiteral("vantrell-measure"), data, size);
  const ParsedOptions parsed = headless::parseMeasureOptions(arguments);
  expectOneVerdict(parsed, arguments);
  // Parsed a second time in the same process, so that anything the first parse left behind shows
  // as a different outcome, text or set of options.
  const ParsedOptions again = headless::parseMeasureOptions(arguments);
  expect(again.outcome == parsed.outcome && again.text == parsed.text &&
             again.options == parsed.options,
         "the same arguments give the same verdict");
  return 0;
}
