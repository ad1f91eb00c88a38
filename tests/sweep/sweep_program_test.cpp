// The real program through GNU parallel, with the stand-in measure program whose numbers tell
// which arguments each run was given.

#include <gtest/gtest.h>

#include <algorithm>

#include "sweep/process.h"
#include "sweep_testing.h"

namespace {

using sweep_testing::linesOf;
using sweep_testing::readText;
using sweep_testing::TemporaryFolder;
using sweep_testing::writeText;

// The settings path is relative and SetUp writes that file beside the plan. The rule range gives
// the two values 2 and 8, and 50 steps recorded every 10 give five rows a run, at steps 10 to 50.
constexpr char Plan[] =
    "steps = 50\nevery = 10\nseeds = 2\nsettings = \"base.ini\"\n[vary]\n"
    "sight_radius = [10, 20, 30]\nrule = { from = 2, to = 8, step = 6 }\n";
// Three sight radii times two rules times two seeds.
constexpr std::size_t Runs = 12;

// Starts with one empty field, so an empty line gives one field, and neighbouring separators keep
// the empty field between them: "a,,b" gives "a", "" and "b".
std::vector<std::string> fields(const std::string& line, char separator) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == separator) out.emplace_back();
    else out.back().push_back(c);
  }
  return out;
}

// Two jobs at once finish in no fixed order, so lists are compared sorted. The order is that of
// text, with "10" before "2", so both sides of a comparison have to be sorted this way.
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> idsExcept(std::initializer_list<std::size_t> left) {
  std::vector<std::string> ids;
  for (std::size_t id = 0; id < Runs; ++id)
    if (std::find(left.begin(), left.end(), id) == left.end()) ids.push_back(std::to_string(id));
  return sorted(ids);
}

class SweepProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    writeText(root / "base.ini", "[sliders]\n");
    writeText(root / "plan.toml", Plan);
  }

  // Runs vantrell-sweep with the stand-in measure program and `environment` added.
  sweep::Finished sweep(const std::vector<std::string>& environment,
                        std::vector<std::string> arguments) {
    // Going through env sets the variables for the child alone and leaves the test's own
    // environment as it was. env takes the assignments before the program's name, so `environment`
    // has to be inserted ahead of SWEEP_PROGRAM.
    std::vector<std::string> command = {"env", "FAKE_MEASURE_LOG=" + log().string()};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(SWEEP_PROGRAM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto ran = sweep::runProgram(command, sweep::ErrorOutput::PassedOnAndKept);
    // Throws, and so fails the test, if the result holds anything but a Finished.
    return std::get<sweep::Finished>(ran);
  }
  sweep::Finished sweepAll(const std::vector<std::string>& environment = {}) {
    return sweep(environment, {(root / "plan.toml").string(), "--out", out.string(), "--jobs", "2",
                               "--measure-program", FAKE_MEASURE});
  }
  std::filesystem::path log() const { return root / "measured.log"; }
  // A log that does not exist reads as empty text, so this is an empty list when nothing was
  // measured.
  std::vector<std::string> measured() const { return sorted(linesOf(readText(log()))); }
  std::filesystem::path results(std::size_t id) const {
    return out / "runs" / (std::to_string(id) + ".csv");
  }

  // Has to stay above `out`, whose initialiser uses it: members are initialised in the order they
  // are declared.
  TemporaryFolder root;
  // A name that a shell would split and misquote.
  const std::filesystem::path out = root / "out dir's";
};

TEST_F(SweepProgram, RunsEveryRunWithItsOwnSettingsAndSeedAndSumsThemUp) {
  const sweep::Finished finished = sweepAll();
  ASSERT_EQ(finished.status, 0) << finished.lastErrorLine;
  // The log has one line per measured run, so a run done twice would show up here as well as one
  // left out.
  EXPECT_EQ(measured(), idsExcept({}));

  const std::vector<std::string> table = linesOf(readText(out / "runs.tsv"));
  const std::vector<std::string> summary = linesOf(readText(out / "summary.csv"));
  // One line more than the runs, for the heading; this is why run `id` is read from line id + 1
  // below.
  ASSERT_EQ(table.size(), Runs + 1);
  ASSERT_EQ(summary.size(), Runs + 1);
  for (std::size_t id = 0; id < Runs; ++id) {
    const auto run = fields(table[id + 1], '\t');  // run, sight_radius, rule, seed
    const auto row = fields(summary[id + 1], ',');
    // Run, sight_radius, rule and seed, then mean and sd for nine measures: 22 fields. It is an
    // ASSERT because the indexes below rely on it.
    ASSERT_EQ(row.size(), 4 + 2 * 9u);
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 4), run);
    // Means and sds alternate after the four leading columns, so measure 2 has its mean in column
    // 8 and its sd in column 9.
    const auto mean = [&](std::size_t measure) { return std::stod(row[4 + 2 * measure]); };
    EXPECT_EQ(mean(0), std::stod(run[3])) << "polarisation stands for the seed, run " << id;
    EXPECT_EQ(mean(1), std::stod(run[1]) + std::stod(run[2])) << "milling: the settings' sum";
    EXPECT_EQ(mean(2), 40) << "the steps of the last half of the rows: 30, 40, 50";
    EXPECT_EQ(mean(3), 50) << "--steps";
    EXPECT_EQ(mean(4), 10) << "--every";
    EXPECT_EQ(mean(7), 1) << "--settings";
    EXPECT_EQ(mean(8), std::stod(run[1])) << "the first setting given";
    EXPECT_TRUE(std::filesystem::exists(out / "runs" / (std::to_string(id) + ".json")));
  }
  EXPECT_EQ(linesOf(readText(out / "failed.tsv")), std::vector<std::string>{"run\tstatus\tlast_line"});
  EXPECT_TRUE(std::filesystem::exists(out / "plots" / "polarisation_grid.svg"));
}

TEST_F(SweepProgram, RunAgainRunsOnlyWhatHasNoResults) {
  // Results of an earlier start, cut off, with numbers no run of this sweep makes.
  const std::string made =
      "step,polarisation,milling,nearest_neighbour,cohesion,clusters,largest_cluster,mean_speed,"
      "centre_x,centre_y\n10,99,99,99,99,99,99,99,99,99\n";
  // Creates the runs folder before the program has ever started. A folder holding results but no
  // runs.tsv has to be accepted, unlike one whose runs.tsv belongs to another sweep.
  writeText(results(1), made);
  writeText(results(4), made);
  const sweep::Finished first = sweepAll();
  EXPECT_EQ(first.status, 0) << first.lastErrorLine;
  EXPECT_EQ(measured(), idsExcept({1, 4}));
  EXPECT_EQ(readText(results(1)), made);
  EXPECT_EQ(readText(results(4)), made);
  EXPECT_EQ(fields(linesOf(readText(out / "summary.csv")).at(2), ',').at(4), "99");

  // Otherwise the log would still list the runs of the first start.
  std::filesystem::remove(log());
  std::filesystem::remove(results(1));
  std::filesystem::remove(results(4));
  // Runs 1 and 4 had results the test wrote, run 7 had results the program made. All three are
  // measured again once their files are gone, and the other nine are left alone.
  std::filesystem::remove(results(7));
  const sweep::Finished finished = sweepAll();
  EXPECT_EQ(finished.status, 0) << finished.lastErrorLine;
  EXPECT_EQ(measured(), (std::vector<std::string>{"1", "4", "7"}));
}

TEST_F(SweepProgram, FailedRunsAreListedTheOthersFinishAndTheStatusSaysSo) {
  const sweep::Finished finished = sweepAll({"FAKE_MEASURE_FAIL_SEED=2", "FAKE_MEASURE_STATUS=7"});
  // The program's own status, not the 7 its failed runs ended with; that one goes into failed.tsv.
  EXPECT_EQ(finished.status, 1);
  std::vector<std::string> expected;
  for (std::size_t id = 1; id < Runs; id += 2)  // the seed changes fastest: odd runs have seed 2
    expected.push_back(std::to_string(id) + "\t7\tfake failure for seed 2");
  const std::vector<std::string> failed = linesOf(readText(out / "failed.tsv"));
  // Guards the begin() + 1 below, which needs at least the heading line.
  ASSERT_FALSE(failed.empty());
  EXPECT_EQ(failed[0], "run\tstatus\tlast_line");
  EXPECT_EQ(sorted({failed.begin() + 1, failed.end()}), sorted(expected));
  // A failed run must leave no results file, since a missing file is what makes the next start run
  // it again.
  for (std::size_t id = 0; id < Runs; ++id)
    EXPECT_EQ(std::filesystem::exists(results(id)), id % 2 == 0) << "run " << id;
  // Only the six runs that succeeded have a row, below the heading.
  EXPECT_EQ(linesOf(readText(out / "summary.csv")).size(), Runs / 2 + 1);

  std::filesystem::remove(log());
  // Without the failure variables the six odd runs now succeed. The list of failures has to be
  // written anew, down to its heading, and not added to.
  const sweep::Finished again = sweepAll();
  EXPECT_EQ(again.status, 0) << again.lastErrorLine;
  EXPECT_EQ(measured(), sorted({"1", "3", "5", "7", "9", "11"}));
  EXPECT_EQ(linesOf(readText(out / "failed.tsv")).size(), 1u);
  EXPECT_EQ(linesOf(readText(out / "summary.csv")).size(), Runs + 1);
}

// ":" is GNU parallel's name for this machine, reached without ssh.
TEST_F(SweepProgram, RunsOnTheMachinesOfALoginFile) {
  writeText(root / "hosts", "2/:\n");
  const sweep::Finished finished =
      sweep({}, {(root / "plan.toml").string(), "--out", out.string(), "--hosts",
                 (root / "hosts").string(), "--measure-program", FAKE_MEASURE});
  EXPECT_EQ(finished.status, 0) << finished.lastErrorLine;
  EXPECT_EQ(measured(), idsExcept({}));
}

TEST_F(SweepProgram, CollectGivesTheSameSummaryAgain) {
  ASSERT_EQ(sweepAll().status, 0);
  const std::string summary = readText(out / "summary.csv");
  // Removed so that the comparison below cannot pass on the file the sweep itself wrote.
  std::filesystem::remove(out / "summary.csv");
  const sweep::Finished collected = sweep({}, {(root / "plan.toml").string(), "--collect", out.string()});
  EXPECT_EQ(collected.status, 0) << collected.lastErrorLine;
  EXPECT_EQ(readText(out / "summary.csv"), summary);
}

// Refused before any run: nothing is measured, and a folder there is left as it was.
struct RefusedStart {
  const char* name;
  const char* plan;
  // Sends the output to root / "other", which already has the runs.tsv of a sweep with other
  // columns.
  bool intoAnotherSweep;
  std::vector<std::string> options;
  const char* problemHas;
};

void PrintTo(const RefusedStart& c, std::ostream* os) { *os << c.name; }

// SweepProgram is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SweepProgramRefuses : public SweepProgram, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(SweepProgramRefuses, BeforeAnyRun) {
  writeText(root / "other" / "runs.tsv", "run\tseed\n0\t1\n");
  writeText(root / "bad.toml", GetParam().plan);
  const std::filesystem::path folder = GetParam().intoAnotherSweep ? root / "other" : out;
  std::vector<std::string> arguments = {(root / "bad.toml").string(), "--out", folder.string()};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const sweep::Finished finished = sweep({}, arguments);
  // Tells a refused start from a sweep that ran but had failed runs, which ends with 1.
  EXPECT_EQ(finished.status, 2);
  EXPECT_NE(finished.lastErrorLine.find(GetParam().problemHas), std::string::npos)
      << finished.lastErrorLine;
  EXPECT_TRUE(measured().empty());
  // The test itself does not create `out`, so its absence shows that a refused start leaves no
  // half-made folder behind.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(readText(root / "other" / "runs.tsv"), "run\tseed\n0\t1\n");
}

// Each case has a single thing wrong where possible: the plan of NoMeasureProgram is valid, for
// example, and only its option is at fault. The names become part of the test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, SweepProgramRefuses,
    ::testing::Values(
        RefusedStart{"ValueOutOfRange", "steps = 10\nseeds = 1\n[vary]\nrule = [99]\n", false,
                     {"--measure-program", FAKE_MEASURE}, "outside"},
        RefusedStart{"NoMeasureProgram", "steps = 10\nseeds = 1\n", false,
                     {"--measure-program", "/nonexistent/measure"}, "no measure program"},
        RefusedStart{"FolderOfAnotherSweep", "steps = 10\nseeds = 1\n[vary]\nrule = [1]\n", true,
                     {"--measure-program", FAKE_MEASURE}, "another sweep"},
        RefusedStart{"UnknownOption", "steps = 10\nseeds = 1\n", false, {"--fast"}, "--fast"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
