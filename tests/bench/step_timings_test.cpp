// The population benchmark's JSON as the plot reads it: the step cases it draws, and a text it
// refuses whole, in one line.

#include <gtest/gtest.h>

#include <QByteArray>

#include "step_population_timings.h"

namespace bench {
namespace {

// Wraps the given entries as the benchmarks list, so a case spells out only its own entries.
QByteArray results(const char* entries) {
  return QByteArray(R"({"context": {}, "benchmarks": [)") + entries + "]}";
}

// The entries come with 2000 agents before 700, yet the points must come out by agents. The plain
// 50 ms run gives way to its median, and the Auto case gives no line.
TEST(StepTimings, DrawsTheMediansOfRepeatedCasesInOrderOfAgents) {
  const auto read = stepLinesIn(results(R"(
    {"name": "BM_StepCells/agents:2000/radius:20", "cpu_time": 50, "time_unit": "ms"},
    {"name": "BM_StepCells/agents:2000/radius:20_median", "aggregate_name": "median",
     "cpu_time": 3, "time_unit": "ms"},
    {"name": "BM_StepCells/agents:700/radius:20_median", "aggregate_name": "median",
     "cpu_time": 900, "time_unit": "us"},
    {"name": "BM_StepScan/agents:700/radius:50_median", "aggregate_name": "median",
     "cpu_time": 2, "time_unit": "ms"},
    {"name": "BM_StepAuto/agents:700/radius:200_median", "aggregate_name": "median",
     "cpu_time": 7, "time_unit": "ms"})"));
  const auto* lines = std::get_if<std::vector<StepLine>>(&read);
  ASSERT_TRUE(lines) << qPrintable(std::get<QString>(read));
  // Cells at radius 20 and Scan at radius 50 make two lines.
  ASSERT_EQ(lines->size(), 2u);
  const StepLine& cells = (*lines)[0];
  EXPECT_EQ(cells.search, Search::Cells);
  EXPECT_EQ(cells.radius, 20);
  ASSERT_EQ(cells.points.size(), 2u);
  // 900 us becomes 0.9, as the points are in milliseconds.
  EXPECT_EQ(cells.points[0], QPointF(700, 0.9));
  EXPECT_EQ(cells.points[1], QPointF(2000, 3));
  EXPECT_EQ((*lines)[1].search, Search::Scan);
  EXPECT_EQ((*lines)[1].points, std::vector<QPointF>{QPointF(700, 2)});
}

// Each text must give a message and no lines. The Auto case is well formed but is no case the plot
// draws, so a list with nothing else is refused as well.
TEST(StepTimings, RefusesWhatIsNoStepTimingInOneLine) {
  const struct {
    const char* what;
    QByteArray json;
  } cases[] = {
      {"not JSON", "BM_StepCells/agents:700/radius:20 0.3 ms"},
      {"no benchmarks", R"({"context": {}})"},
      {"benchmarks not a list", R"({"benchmarks": 3})"},
      {"no step case", results(R"({"name": "BM_StepAuto/agents:700/radius:20",
                                   "cpu_time": 1, "time_unit": "ms"})")},
      {"unknown unit", results(R"({"name": "BM_StepCells/agents:700/radius:20",
                                   "cpu_time": 1, "time_unit": "fortnight"})")},
      {"no time", results(R"({"name": "BM_StepCells/agents:700/radius:20", "time_unit": "ms"})")},
      {"negative time", results(R"({"name": "BM_StepCells/agents:700/radius:20",
                                    "cpu_time": -4, "time_unit": "ms"})")},
      {"a name with a control character", results("{\"name\": \"BM_StepCells/agents:7/radius:2_\\u001b[2J\", "
                                                  "\"cpu_time\": 1, \"time_unit\": \"weeks\"}")},
  };
  for (const auto& c : cases) {
    const auto read = stepLinesIn(c.json);
    const auto* problem = std::get_if<QString>(&read);
    ASSERT_TRUE(problem) << c.what;
    EXPECT_FALSE(problem->isEmpty()) << c.what;
    // In the last case the JSON escape decodes to the character 0x1b inside the name, and the unit
    // is unknown too. The message must carry neither that character nor a line break, even if it
    // quotes the name.
    EXPECT_FALSE(problem->contains('\n') || problem->contains(QChar(0x1b))) << c.what;
  }
}

}  // namespace
}  // namespace bench
