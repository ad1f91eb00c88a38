/*
 * Runs whole measurements into a temporary folder and checks the files, the lines said and the
 * exit status. The measures written are computed again from the trajectories of the same run,
 * which ties the two files to each other. Stopped, refused and failed runs must leave no file of
 * their own behind. The last test counts allocations to show that stepping and writing rows need
 * no more memory as a run gets longer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "headless/headless_world.h"
#include "headless/measure_run.h"
#include "headless/measured_steps.h"
#include "headless/part_file.h"
#include "headless/progress_bar.h"
#include "headless_test_files.h"
#include "measure/swarm_measures.h"
#include "support/allocation_counter.h"
#include "support/full_disk.h"

namespace {

using headless_testing::csvRows;
using headless_testing::filesIn;

// A sig_atomic_t can be set from a signal handler, and volatile makes the run read it afresh; here
// it stays 0, so the run goes to its end.
const volatile std::sig_atomic_t NoStop = 0;

class MeasureRun : public ::testing::Test {
 protected:
  MeasureRun() {
    // 60 steps with a row every 20 give rows at 20, 40 and 60; the counts in the tests below rest
    // on this.
    options_.steps = 60;
    options_.every = 20;
    options_.out = path("m.csv");
    options_.trajectories = path("t.csv");
    options_.seed = 3;
    options_.width = 1000;
    options_.height = 800;
    options_.panel.rule = 2;
    options_.panel.population = 120;
    // measuresOfRows repeats these two as Space::Wrap and 90.0, so they must be changed together.
    options_.settings = {{"space", 1}, {"sight_radius", 90}};
  }

  std::string path(const char* name) const { return folder_.filePath(name).toStdString(); }

  int run(const volatile std::sig_atomic_t& stop = NoStop) {
    return headless::runMeasurement(options_, [this](const std::string& line) { said_.push_back(line); },
                                    stop);
  }

  QTemporaryDir folder_;
  headless::MeasureOptions options_;
  std::vector<std::string> said_;
};

// The measures of the agents that the trajectories hold at `step`, in the world of the run.
measure::SwarmMeasures measuresOfRows(const std::vector<QStringList>& trajectories,
                                      const QString& step, const headless::MeasureOptions& run) {
  std::vector<measure::AgentSample> agents;
  for (const QStringList& row : trajectories) {
    // Passes over the other steps, and the header line too, whose first cell is no step number.
    if (row[0] != step) continue;
    const auto value = [&row](int column) {
      // Read as long double and only then narrowed, because reading straight to double can round
      // the last bit differently, and the results are compared exactly.
      return static_cast<double>(std::strtold(row[column].toUtf8().constData(), nullptr));
    };
    agents.push_back({value(2), value(3), value(4), value(5)});
  }
  const measure::SwarmSample sample{agents, measure::Space::Wrap, double(run.width),
                                    double(run.height), 90.0};
  return measure::SwarmMeasurer().measure(sample);
}

TEST_F(MeasureRun, TheMeasuresOfEachRowAreThoseOfTheAgentsTheTrajectoriesHoldThen) {
  ASSERT_EQ(run(), 0) << (said_.empty() ? "" : said_.front());
  const std::vector<QStringList> measures = csvRows(folder_.filePath("m.csv"));
  const std::vector<QStringList> trajectories = csvRows(folder_.filePath("t.csv"));
  ASSERT_EQ(measures.size(), 4u);
  EXPECT_EQ(measures[0].join(u','),
            "step,polarisation,milling,nearest_neighbour,cohesion,clusters,largest_cluster,"
            "mean_speed,centre_x,centre_y");
  // One header, then 120 agents at each of three steps: 361 lines.
  EXPECT_EQ(trajectories.size(), 1 + 3 * 120u);
  for (std::size_t r = 1; r < measures.size(); ++r) {
    const QString step = measures[r][0];
    EXPECT_EQ(step.toInt(), 20 * int(r));
    // Measure m stands in column 1 + m, as column 0 holds the step.
    const auto recomputed = measuresOfRows(trajectories, step, options_).values();
    for (std::size_t m = 0; m < recomputed.size(); ++m)
      EXPECT_EQ(measures[r][1 + m].toDouble(), recomputed[m])
          << measure::SwarmMeasures::Names[m] << " at step " << step.toStdString();
  }
  EXPECT_TRUE(said_.empty());
}

TEST_F(MeasureRun, TheSummaryBesideTheMeasuresTellsTheRun) {
  ASSERT_EQ(run(), 0);
  QFile summary(folder_.filePath("m.json"));
  ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
  const QByteArray json = summary.readAll();
  // The comma after a number is part of the match, so a seed of 31 would not pass for 3. The
  // colour and the obstacle were not chosen by the run, yet must be listed. The seconds vary, so
  // only their name is looked for.
  for (const char* expected :
       {"\"seed\": 3,", "\"groups/space\": 1,", "\"sliders/sight_radius\": 90,",
        "\"groups/rule\": 2,", "\"sliders/population\": 120,", "\"colour/chosen\": \"#ffffff\"",
        "\"obstacle_1/visible\": false", "\"world_width\": 1000,", "\"world_height\": 800,",
        "\"steps\": 60,", "\"every\": 20,", "\"seconds\": "})
    EXPECT_TRUE(json.contains(expected)) << expected << " not in\n" << json.toStdString();
}

TEST_F(MeasureRun, AStoppedRunLeavesNoFileAtAll) {
  // Set before the run begins, yet the message counts one step: the flag takes effect after a step
  // is done.
  const volatile std::sig_atomic_t stop = 1;
  EXPECT_EQ(run(stop), 130);
  // filesIn lists hidden files too, so a leftover under a hidden name would also fail this.
  EXPECT_EQ(filesIn(folder_.path()), QStringList());
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_.front(), "stopped after 1 of 60 steps; no file kept.");
}

TEST_F(MeasureRun, ABadSettingsFileIsRefusedBeforeAnythingIsWritten) {
  QFile bad(folder_.filePath("bad.ini"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // One setting alone, while an accepted file has to give all of them.
  bad.write("[sliders]\nsight_radius=50\n");
  bad.close();
  options_.settingsFile = path("bad.ini");
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(filesIn(folder_.path()), QStringList{"bad.ini"});
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_NE(said_.front().find("bad.ini"), std::string::npos) << said_.front();
}

TEST(PartFile, AFileThatCouldNotBeWrittenWholeLeavesNothing) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("rows.csv").toStdString();
  auto opened = headless::PartFile::open(path);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<headless::PartFile>>(opened));
  auto& file = std::get<std::unique_ptr<headless::PartFile>>(opened);
  std::optional<std::string> problem;
  {
    // The inner block ends the full disk before the checks, so that they run under normal
    // conditions.
    const swarm::testing::FullDisk disk(1000);
    // The rows come to 21,890 bytes. The results of fprintf are not looked at, so commit has to
    // report a write that failed earlier or fails in its own flush.
    for (int row = 0; row < 1000; ++row) std::fprintf(file->stream(), "%d,a row of measures\n", row);
    problem = file->commit();
  }
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("rows.csv could not be written"), std::string::npos) << *problem;
  EXPECT_EQ(filesIn(folder.path()), QStringList());
}

// Steps from the same start, with all their rows: what a longer run allocates beyond a short one
// grows with the steps.
std::size_t allocationsOfSteps(std::int64_t steps) {
  const headless::HeadlessHost host;
  headless::startWorld({1920, 1080, 9, {}, {{"rule", 2}, {"population", 700}}});
  // The same temporary file takes both kinds of rows, since only the allocations matter; it
  // vanishes when closed.
  std::FILE* rows = std::tmpfile();
  headless::ProgressBar progress(steps, false);
  // Counted from here, so that starting the world and opening the file are left out.
  const std::size_t before = allocation_counter::count();
  headless::runWritingRows(steps, 10, {rows, rows}, progress, NoStop);
  const std::size_t allocations = allocation_counter::count() - before;
  std::fclose(rows);
  return allocations;
}

TEST(MeasuredSteps, AllocateNothingMoreForMoreStepsAndRows) {
  // 200 steps write 20 rows and 20 steps write 2. What a run allocates once cancels out, so any
  // allocation per step or per row makes the two differ.
  EXPECT_EQ(allocationsOfSteps(200), allocationsOfSteps(20));
}

}  // namespace
