/*
 * Feeds command lines to parseMeasureOptions and compares the outcome with a table. Good lines
 * must give exactly the expected MeasureOptions; bad ones must give an error status and one line
 * of text that contains a given part. Limits that belong to a setting are mostly computed from its
 * row, so the cases follow when a range changes. A last test checks how the named options and the
 * --set ones are joined into a single list of choices.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "headless/measure_options.h"
#include "settings/setting_rows.h"
#include "support/case_name.h"

namespace {

using headless::MeasureOptions;
using headless::ParsedOptions;

// One past either end of a row's range, as typed.
std::string aboveRange(const char* key) { return std::to_string(settings::findRow(key)->range.max + 1); }
// The key must name an existing row, since findRow's result is dereferenced at once. A row
// starting at 1, for example, gives "0".
std::string belowRange(const char* key) { return std::to_string(settings::findRow(key)->range.min - 1); }

// Whatever is not set here keeps its default, so a case built on this also checks the defaults of
// the options it leaves out.
MeasureOptions plain(std::int64_t steps, std::string out) {
  MeasureOptions options;
  options.steps = steps;
  options.out = std::move(out);
  return options;
}

// Shared by the every_option case and the NamedChoices test, so a change here must suit both the
// command line in the table and the expected list of choices.
MeasureOptions everyOption() {
  MeasureOptions options = plain(50, "-");
  options.every = 5;
  options.trajectories = "t.csv";
  options.settingsFile = "saved.ini";
  // The largest value that fits in 32 bits; the bad table tries the next one, 4294967296.
  options.seed = 4294967295u;
  options.width = 800;
  options.height = 600;
  options.panel = {.rule = 2, .population = 300, .colorMode = 3, .trail = 1, .sightRadius = 70};
  // sight_radius stands here twice on purpose: the parser must keep both entries in the order
  // typed, not merge them or sort them by key.
  options.settings = {{"sight_radius", 50}, {"space", 0}, {"sight_radius", 60}};
  return options;
}

MeasureOptions fileStyleValues() {
  MeasureOptions options = plain(10, "m.csv");
  // The table types these as true and #00ff80, and the parser must turn them into plain integers:
  // true becomes 1, the colour the number 0x00FF80.
  options.settings = {{"obstacle_1/visible", 1}, {"colour/chosen", 0x00FF80},
                      {"obstacle_2/left", settings::findRow("obstacle_2/left")->range.min}};
  return options;
}

struct GoodCase {
  const char* name;
  std::vector<std::string> arguments;
  MeasureOptions expected;
};
// GoogleTest finds this overload by the argument's type and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodOptions : public ::testing::TestWithParam<GoodCase> {};

// The first entry stands where a program's own name does, so the arguments proper begin at the
// second.
QStringList commandLine(const std::vector<std::string>& arguments) {
  QStringList line{"vantrell-measure"};
  for (const std::string& argument : arguments) line << QString::fromStdString(argument);
  return line;
}

// 3000 agents are allowed only because the largest population is raised to 5000; without that, the
// bad table has 701 refused already. The command line gives --population before --max-population,
// so the check must not depend on which comes first.
MeasureOptions largerSwarm() {
  MeasureOptions options = plain(10, "m.csv");
  options.panel.population = 3000;
  options.maxPopulation = 5000;
  options.neighbours = swarm::NeighbourSearch::Cells;
  return options;
}

// The assertion on the outcome comes first, because the options mean something only for a run; if
// it fails, the parser's own text tells why. The options are then compared whole, so a field
// changed by mistake fails the case too.
TEST_P(GoodOptions, GiveTheRunAsked) {
  const ParsedOptions parsed = headless::parseMeasureOptions(commandLine(GetParam().arguments));
  ASSERT_EQ(parsed.outcome, ParsedOptions::Outcome::Run) << parsed.text.toStdString();
  EXPECT_EQ(parsed.exitStatus(), 0);
  EXPECT_EQ(parsed.options, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodOptions,
    ::testing::Values(
        GoodCase{"only_the_needed", {"--steps", "100", "--out", "m.csv"}, plain(100, "m.csv")},
        GoodCase{"every_option",
                 {"--steps", "50", "--every", "5", "--out", "-", "--trajectories", "t.csv",
                  "--settings", "saved.ini", "--seed", "4294967295", "--size", "800x600",
                  "--rule", "2", "--population", "300", "--color-mode", "3", "--trail", "1",
                  "--sight-radius", "70",
                  "--set", "sight_radius=50", "--set", "space=0", "--set", "sight_radius=60"},
                 everyOption()},
        GoodCase{"values_as_the_settings_file_writes_them",
                 {"--steps", "10", "--out", "m.csv", "--set", "obstacle_1/visible=true", "--set",
                  "colour/chosen=#00ff80", "--set",
                  "obstacle_2/left=" + std::to_string(settings::findRow("obstacle_2/left")->range.min)},
                 fileStyleValues()},
        GoodCase{"a_larger_swarm_searched_in_cells",
                 {"--steps", "10", "--out", "m.csv", "--population", "3000", "--max-population",
                  "5000", "--neighbours", "cells"},
                 largerSwarm()}),
    testing_support::PrintedName());

// The arguments should hold one mistake only, or the answer may be about another one than the case
// names.
struct BadCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string saying;  // a part of the one line that answers
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadOptions : public ::testing::TestWithParam<BadCase> {};

// The text must have no newline at all, not even at its end, and needs only to contain the
// expected part, so the rest of the wording may change freely.
TEST_P(BadOptions, AreRefusedWithOneLine) {
  const ParsedOptions parsed = headless::parseMeasureOptions(commandLine(GetParam().arguments));
  ASSERT_EQ(parsed.outcome, ParsedOptions::Outcome::Error);
  EXPECT_EQ(parsed.exitStatus(), headless::UsageErrorStatus);
  const std::string line = parsed.text.toStdString();
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().saying), std::string::npos) << line;
}

const std::vector<std::string> needed{"--steps", "100", "--out", "m.csv"};

// Puts the needed options in front: {"--fast"} becomes --steps 100 --out m.csv --fast. With those
// present and valid, only the added part can be the reason for a refusal. The argument is taken by
// value, so the insertion changes a copy.
std::vector<std::string> neededAnd(std::vector<std::string> more) {
  more.insert(more.begin(), needed.begin(), needed.end());
  return more;
}

// Several cases sit just past a limit: --every 101 against the 100 steps from needed, or a colour
// whose last digit is not hexadecimal. Cases that need another --out, or lack a needed option,
// spell out their whole line instead of using neededAnd. The last one has a real newline inside
// the size, which must come back as a backslash and an n so that the answer stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(
        BadCase{"unknown_option", neededAnd({"--fast"}), "fast"},
        BadCase{"stray_argument", neededAnd({"more"}), "Unexpected argument 'more'"},
        BadCase{"no_out", {"--steps", "100"}, "--out FILE.csv is needed"},
        BadCase{"no_steps", {"--out", "m.csv"}, "--steps N is needed"},
        BadCase{"zero_steps", {"--steps", "0", "--out", "m.csv"}, "--steps takes"},
        BadCase{"steps_not_a_number", {"--steps", "ten", "--out", "m.csv"}, "'ten'"},
        BadCase{"steps_with_sign", {"--steps", "+10", "--out", "m.csv"}, "'+10'"},
        BadCase{"steps_negative", {"--steps", "-10", "--out", "m.csv"}, "'-10'"},
        BadCase{"zero_every", neededAnd({"--every", "0"}), "--every takes"},
        BadCase{"every_beyond_the_steps", neededAnd({"--every", "101"}), "no row would be written"},
        BadCase{"size_without_x", neededAnd({"--size", "800"}), "--size takes"},
        BadCase{"size_too_small", neededAnd({"--size", "639x480"}), "'639x480'"},
        BadCase{"size_not_numbers", neededAnd({"--size", "wxh"}), "'wxh'"},
        BadCase{"seed_beyond_32_bits", neededAnd({"--seed", "4294967296"}), "--seed takes"},
        BadCase{"rule_beyond_its_row", neededAnd({"--rule", aboveRange("rule")}), "--rule takes"},
        BadCase{"population_below_its_row",
                neededAnd({"--population", belowRange("population")}), "--population takes"},
        BadCase{"population_above_the_largest", neededAnd({"--population", "701"}),
                "--population takes"},
        BadCase{"largest_population_out_of_range", neededAnd({"--max-population", "100001"}),
                "--max-population takes"},
        BadCase{"unknown_neighbour_search", neededAnd({"--neighbours", "fast"}),
                "--neighbours takes scan, cells or auto"},
        BadCase{"sight_radius_beyond_its_row",
                neededAnd({"--sight-radius", aboveRange("sight_radius")}), "--sight-radius takes"},
        BadCase{"unknown_set_key", neededAnd({"--set", "speed_of_light=3"}), "'speed_of_light=3'"},
        BadCase{"set_without_value", neededAnd({"--set", "sight_radius"}), "KEY=VALUE"},
        BadCase{"set_above_range", neededAnd({"--set", "sight_radius=" + aboveRange("sight_radius")}),
                "--set sight_radius takes a value from"},
        BadCase{"set_below_range", neededAnd({"--set", "variation=" + belowRange("variation")}),
                "--set variation takes"},
        BadCase{"set_not_a_number", neededAnd({"--set", "space=wrap"}), "'wrap'"},
        BadCase{"set_bad_colour", neededAnd({"--set", "colour/chosen=#00ff8g"}), "'#00ff8g'"},
        BadCase{"set_the_drift_timers", neededAnd({"--set", "timers=1"}), "drift timers"},
        BadCase{"out_in_no_folder", {"--steps", "1", "--out", "no/such/folder/m.csv"},
                "does not exist"},
        BadCase{"both_to_standard_output",
                {"--steps", "10", "--out", "-", "--trajectories", "-"}, "cannot both be"},
        BadCase{"control_character_quoted_on_one_line", neededAnd({"--size", "8\n0x600"}),
                "\\n"}),
    testing_support::PrintedName());

// sight_radius comes three times, as 70 from its own option and then 50 and 60 from --set. Where a
// later choice replaces an earlier one the start ends with 60, so --set wins over the named option
// wherever it was typed.
TEST(NamedChoices, GoBeforeTheSetOnesInTheOrderAStartAppliesThem) {
  const std::vector<settings::StartChoice> expected = {
      {"rule", 2}, {"population", 300}, {"color_mode", 3}, {"trail", 1}, {"sight_radius", 70},
      {"sight_radius", 50}, {"space", 0}, {"sight_radius", 60}};
  EXPECT_EQ(headless::startChoicesOf(everyOption()), expected);
}

}  // namespace
