/*
 * Checks how the result files of a sweep are read and boiled down to one summary row per run. The
 * fixture writes small tables into a temporary sweep folder; collectRuns turns them into either a
 * Collected value or a string naming the problem, and summaryText turns the collected runs into
 * CSV lines, which are compared as text. The parameterised cases skip the folder and hand broken
 * tables straight to readMeasureTable, looking for a telling fragment in the string it returns.
 */
#include <gtest/gtest.h>

#include "sweep/summary.h"
#include "sweep_testing.h"

namespace {

using sweep::Plan;
using sweep_testing::TemporaryFolder;
using sweep_testing::linesOf;
using sweep_testing::writeText;

// Ends in a newline, so that rows can be appended straight after it; the test of Windows line
// endings also relies on that newline being the last character.
const char Header[] =
    "step,polarisation,milling,nearest_neighbour,cohesion,clusters,largest_cluster,mean_speed,"
    "centre_x,centre_y\n";

// A run's rows, every measure but the first two given one value: `polarisation` as listed,
// milling twice that.
std::string rowsOf(const std::vector<double>& polarisation) {
  std::string text = Header;
  for (std::size_t i = 0; i < polarisation.size(); ++i) {
    const std::string p = sweep::formatNumber(polarisation[i]);
    // Steps count 10, 20, 30 and so on. A third value of 3 gives the row "30,3,6,1,2,3,4,5,6,7".
    text += std::to_string((i + 1) * 10) + "," + p + "," + sweep::formatNumber(2 * polarisation[i]) +
            ",1,2,3,4,5,6,7\n";
  }
  return text;
}

class Collect : public ::testing::Test {
 protected:
  // Two rules times two seeds make four runs, the seed changing fastest: run 1 is rule 2 with seed
  // 2, run 3 is rule 8 with seed 2.
  const Plan plan{100, 10, {1, 2}, std::nullopt, {{"rule", {2, 8}}}};
  TemporaryFolder root;
  sweep::SweepFolder folder{root.path()};
};

// Worked by hand: the last half of 1, 2, 3, 5 is 3, 5: mean 4, sample sd √2. Of five rows
// 1, 2, 3, 4, 6 the last half is 3, 4, 6 (the middle row with it): mean 13/3, sd √(7/3).
TEST_F(Collect, SumsUpEachRunOverTheLastHalfOfItsRows) {
  writeText(folder.resultsOf(0), rowsOf({1, 2, 3, 5}));
  writeText(folder.resultsOf(1), rowsOf({1, 2, 3, 4, 6}));
  // Run 2 gets no file. It is counted as missing and has no row in the summary, which goes from
  // run 1 to run 3.
  writeText(folder.resultsOf(3), rowsOf({7}));
  const auto collected = sweep::collectRuns(folder, plan);
  ASSERT_TRUE(std::holds_alternative<sweep::Collected>(collected)) << std::get<std::string>(collected);
  const auto& runs = std::get<sweep::Collected>(collected);
  EXPECT_EQ(runs.missing, 1u);

  const std::vector<std::string> lines = linesOf(sweep::summaryText(plan, runs.runs));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "run,rule,seed,polarisation_mean,polarisation_sd,milling_mean,milling_sd,"
            "nearest_neighbour_mean,nearest_neighbour_sd,cohesion_mean,cohesion_sd,clusters_mean,"
            "clusters_sd,largest_cluster_mean,largest_cluster_sd,mean_speed_mean,mean_speed_sd,"
            "centre_x_mean,centre_x_sd,centre_y_mean,centre_y_sd");
  EXPECT_EQ(lines[1], "0,2,1,4,1.41421356,8,2.82842712,1,0,2,0,3,0,4,0,5,0,6,0,7,0");
  EXPECT_EQ(lines[2], "1,2,2,4.33333333,1.52752523,8.66666667,3.05505046,1,0,2,0,3,0,4,0,5,0,6,0,7,0");
  // A single row has a mean but no spread.
  EXPECT_EQ(lines[3], "3,8,2,7,nan,14,nan,1,nan,2,nan,3,nan,4,nan,5,nan,6,nan,7,nan");
}

TEST_F(Collect, OneUnreadableRunRefusesTheWholeCollectionNamingIt) {
  writeText(folder.resultsOf(0), rowsOf({1, 2}));
  writeText(folder.resultsOf(2), std::string(Header) + "10,1,2,3\n");
  const auto collected = sweep::collectRuns(folder, plan);
  ASSERT_TRUE(std::holds_alternative<std::string>(collected));
  const std::string& problem = std::get<std::string>(collected);
  EXPECT_NE(problem.find("runs/2.csv: line 2 is not a row of measures"), std::string::npos) << problem;
}

struct MeasureCase {
  const char* name;
  std::string text;
  const char* problemHas;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MeasureTableRefused : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTableRefused, SaysWhy) {
  const auto read = sweep::readMeasureTable(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_NE(std::get<std::string>(read).find(GetParam().problemHas), std::string::npos)
      << std::get<std::string>(read);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MeasureTableRefused,
    ::testing::Values(
        MeasureCase{"Empty", "", "empty"},
        MeasureCase{"HeaderOnly", Header, "no rows"},
        MeasureCase{"OtherHeader", "step,polarisation\n10,1\n", "header"},
        MeasureCase{"TooFewFields", std::string(Header) + "10,1,2,3,4,5,6,7,8\n", "line 2"},
        MeasureCase{"TooManyFields", std::string(Header) + "10,1,2,3,4,5,6,7,8,9,10\n", "line 2"},
        MeasureCase{"NotANumber", std::string(Header) + "10,1,2,3,4,x,6,7,8,9\n", "line 2"},
        MeasureCase{"StepNotWhole", std::string(Header) + "10.5,1,2,3,4,5,6,7,8,9\n", "line 2"},
        MeasureCase{"EmptyField", std::string(Header) + "10,1,2,3,4,,6,7,8,9\n", "line 2"},
        MeasureCase{"BlankLineWithin", std::string(Header) + "10,1,2,3,4,5,6,7,8,9\n\n20,1,2,3,4,5,6,7,8,9\n",
                    "line 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasureTable, ReadsLinesEndedTheWindowsWay) {
  std::string text = Header;
  // Goes in before the final newline, so that the heading line ends in "\r\n" like the row below.
  text.insert(text.size() - 1, "\r");
  text += "10,1,2,3,4,5,6,7,8,-9.5e-3\r\n";
  const auto read = sweep::readMeasureTable(text);
  ASSERT_TRUE(std::holds_alternative<sweep::MeasureTable>(read)) << std::get<std::string>(read);
  // The step is not among the nine measures, so index 8 is centre_y, the field that touches the
  // "\r".
  EXPECT_EQ(std::get<sweep::MeasureTable>(read).rows.at(0)[8], -9.5e-3);
}

}  // namespace
