/*
 * Checks the table that lists a plan's runs, and the search for one run in it. The expected texts
 * fix the column order and the numbering of runs, on which a later lookup by id depends. The
 * refused tables each differ from the plan's own, mostly by a line replaced through withLine(),
 * and must give no run.
 */
#include <gtest/gtest.h>

#include "sweep/run_table.h"

namespace {

using sweep::Plan;

// The rules are out of numeric order, so a table that sorted them would fail.
const Plan smallPlan{100, 10, {5, 9}, std::nullopt, {{"sight_radius", {10, 20}}, {"rule", {2, 8, 4}}}};

TEST(RunTable, ListsEveryCombinationWithEverySeedTheSeedChangingFastest) {
  EXPECT_EQ(sweep::runTableText(smallPlan),
            "run\tsight_radius\trule\tseed\n"
            "0\t10\t2\t5\n"
            "1\t10\t2\t9\n"
            "2\t10\t8\t5\n"
            "3\t10\t8\t9\n"
            "4\t10\t4\t5\n"
            "5\t10\t4\t9\n"
            "6\t20\t2\t5\n"
            "7\t20\t2\t9\n"
            "8\t20\t8\t5\n"
            "9\t20\t8\t9\n"
            "10\t20\t4\t5\n"
            "11\t20\t4\t9\n");
}

TEST(RunTable, WithNothingVariedHasARunForEachSeed) {
  const Plan plan{100, 10, {3, 1}, std::nullopt, {}};
  EXPECT_EQ(sweep::runTableText(plan), "run\tseed\n0\t3\n1\t1\n");
}

TEST(RunTable, FindsARunAsThePlanMakesIt) {
  const auto run = sweep::findRunInTable(sweep::runTableText(smallPlan), smallPlan, 9);
  ASSERT_TRUE(run);
  // Run 9 is the second radius, second rule and second seed: (1 * 3 + 1) * 2 + 1 = 9.
  EXPECT_EQ(*run, (sweep::Run{9, {20, 8}, 9}));
}

// The table in a sweep's folder is outside input: a line that is not the plan's is not run.
struct TableCase {
  const char* name;
  std::string table;
  std::size_t id;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

std::string withLine(std::size_t line, const std::string& replacement) {
  std::string text = sweep::runTableText(smallPlan);
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = text.find('\n', start) + 1;
  return text.replace(start, text.find('\n', start) - start, replacement);
}

class TableRefused : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableRefused, GivesNoRun) {
  EXPECT_FALSE(sweep::findRunInTable(GetParam().table, smallPlan, GetParam().id));
}

// CutShort keeps the header, run 0 and the first four characters of run 1, so run 8 is absent.
// BeyondThePlan has a well-formed line for run 12, but the plan ends at 11.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableRefused,
    ::testing::Values(TableCase{"Empty", "", 0},
                      TableCase{"OtherColumns", withLine(0, "run\trule\tsight_radius\tseed"), 0},
                      TableCase{"ValueChanged", withLine(4, "3\t10\t7\t9"), 3},
                      TableCase{"SeedChanged", withLine(4, "3\t10\t8\t5"), 3},
                      TableCase{"CutShort", sweep::runTableText(smallPlan).substr(0, 40), 8},
                      TableCase{"BeyondThePlan", sweep::runTableText(smallPlan) + "12\t30\t2\t5\n", 12}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
