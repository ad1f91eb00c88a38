/*
 * Checks the text of the batch script for a Slurm job array and the names that may go into it. No
 * job is submitted: batchScript() returns a string, and checkSlurmNames() returns a problem or
 * nothing. The name check matters because folder and partition also stand in #SBATCH lines, where
 * shell quoting does not help.
 */
#include <gtest/gtest.h>

#include "sweep/slurm_driver.h"

namespace {

using sweep::CallBack;
using sweep::SlurmOptions;
using sweep::SweepFolder;

TEST(SlurmScript, IsAnArrayOfThePendingRunsEachCallingBack) {
  const SweepFolder folder("/data/sweeps/a");
  // The apostrophe tests the quoting: '\'' closes the quoted text, adds a literal quote and opens
  // it again.
  const CallBack callBack{"/opt/v/bin/vantrell-sweep", "/opt/it's/measure"};
  EXPECT_EQ(sweep::batchScript(folder, 8, SlurmOptions{"short", 4, false}, callBack),
            "#!/bin/sh\n"
            "#SBATCH --job-name=vantrell-sweep\n"
            "#SBATCH --array=0-7%4\n"
            "#SBATCH --output=/data/sweeps/a/slurm/%A_%a.out\n"
            "#SBATCH --partition=short\n"
            "# Task N makes the run on line N (from 0) of pending.txt.\n"
            "exec '/opt/v/bin/vantrell-sweep' --run-one '/data/sweeps/a' \"$SLURM_ARRAY_TASK_ID\" "
            "--pending --measure-program '/opt/it'\\''s/measure'\n");
}

TEST(SlurmScript, LeavesOutWhatWasNotAskedFor) {
  const std::string script =
      sweep::batchScript(SweepFolder("/d"), 1, SlurmOptions{}, CallBack{"/s", std::nullopt});
  // The line break right after 0-0 shows that no limit on running tasks follows.
  EXPECT_NE(script.find("#SBATCH --array=0-0\n"), std::string::npos);
  EXPECT_EQ(script.find("--partition"), std::string::npos);
  EXPECT_EQ(script.find("--measure-program"), std::string::npos);
}

struct NamesCase {
  const char* name;
  const char* folder;
  std::optional<std::string> partition;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class SlurmNamesRefused : public ::testing::TestWithParam<NamesCase> {};

TEST_P(SlurmNamesRefused, BeforeAnythingIsWritten) {
  const SlurmOptions options{GetParam().partition, std::nullopt, false};
  EXPECT_TRUE(sweep::checkSlurmNames(SweepFolder(GetParam().folder), options, CallBack{"/s", {}}));
}

// Each case has one bad name beside a plain or absent one. A percent sign would start a pattern
// such as %A in the output path, and a line break would end the #SBATCH line. An empty partition
// is refused, while {} means none was asked for.
INSTANTIATE_TEST_SUITE_P(Names, SlurmNamesRefused,
                         ::testing::Values(NamesCase{"FolderWithSpace", "/d/my sweep", {}},
                                           NamesCase{"FolderWithPercent", "/d/100%", {}},
                                           NamesCase{"FolderWithLineBreak", "/d/a\nb", {}},
                                           NamesCase{"PartitionWithSpace", "/d", "a b"},
                                           NamesCase{"PartitionEmpty", "/d", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlurmNames, PlainOnesPass) {
  EXPECT_FALSE(sweep::checkSlurmNames(SweepFolder("/data/sweep-1_a.b"),
                                      SlurmOptions{"gpu-long", 3, true}, CallBack{"/s", {}}));
}

}  // namespace
