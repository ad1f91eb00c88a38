/*
 * Checks how sweep arguments become either a SweepCommand or a text saying what is wrong with
 * them. The first tests take the command out of the returned variant and compare its fields for a
 * local sweep, a Slurm sweep and a single run. The table of refused lines then goes through one
 * parameterised test, which looks for a telling part of each message.
 */
#include <gtest/gtest.h>

#include "sweep/command_line.h"

namespace {

using sweep::SweepCommand;
using Mode = SweepCommand::Mode;

TEST(SweepCommandLine, ReadsALocalSweep) {
  const auto parsed = sweep::parseCommandLine(
      {"p.toml", "--out", "d", "--jobs", "3", "--hosts", "h.txt", "--measure-program", "/m"});
  // The message after << is evaluated only when the assertion fails, so std::get finds a text
  // there; on a success it would throw.
  ASSERT_TRUE(std::holds_alternative<SweepCommand>(parsed)) << std::get<std::string>(parsed);
  const auto& c = std::get<SweepCommand>(parsed);
  EXPECT_EQ(c.mode, Mode::Sweep);
  EXPECT_EQ(c.plan, "p.toml");
  EXPECT_EQ(c.folder, "d");
  EXPECT_EQ(c.local.jobs, 3);
  EXPECT_EQ(c.local.hosts, "h.txt");
  EXPECT_EQ(c.measureProgram, "/m");
  EXPECT_FALSE(c.slurm);
}

TEST(SweepCommandLine, ReadsASlurmSweep) {
  // The plan may follow the options. --wait stands right before it and takes no value, so it must
  // not swallow p.toml.
  const auto parsed = sweep::parseCommandLine(
      {"--slurm", "--partition", "short", "--max-running", "16", "--wait", "p.toml", "--out", "d"});
  ASSERT_TRUE(std::holds_alternative<SweepCommand>(parsed)) << std::get<std::string>(parsed);
  const auto& c = std::get<SweepCommand>(parsed);
  EXPECT_TRUE(c.slurm);
  EXPECT_EQ(c.slurmOptions.partition, "short");
  EXPECT_EQ(c.slurmOptions.maxRunning, 16);
  EXPECT_TRUE(c.slurmOptions.wait);
}

TEST(SweepCommandLine, ReadsARunOfPendingTxt) {
  const auto parsed = sweep::parseCommandLine({"--run-one", "d", "7", "--pending"});
  ASSERT_TRUE(std::holds_alternative<SweepCommand>(parsed)) << std::get<std::string>(parsed);
  const auto& c = std::get<SweepCommand>(parsed);
  EXPECT_EQ(c.mode, Mode::RunOne);
  // --run-one takes two values, the folder and an index. With --pending the index counts lines of
  // pending.txt from 0, so 7 is its eighth line, not necessarily run 7.
  EXPECT_EQ(c.runIndex, 7u);
  EXPECT_TRUE(c.pending);
}

struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  const char* problemHas;
};

// GoogleTest finds this by argument-dependent lookup and shows the name on a failure instead of
// the bytes of the struct.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class SweepCommandLineRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(SweepCommandLineRefused, SaysWhy) {
  const auto parsed = sweep::parseCommandLine(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_NE(std::get<std::string>(parsed).find(GetParam().problemHas), std::string::npos)
      << std::get<std::string>(parsed);
}

// The last argument builds test names from the name fields, so these must be unique and hold only
// letters and digits. "2x" shows that a number with a trailing letter is not read as 2, and "-1"
// that a value with a leading dash is judged as the index.
INSTANTIATE_TEST_SUITE_P(
    Lines, SweepCommandLineRefused,
    ::testing::Values(
        Refused{"Nothing", {}, "no plan"},
        Refused{"NoFolder", {"p.toml"}, "--out DIR or --collect DIR"},
        Refused{"TwoPlans", {"p.toml", "q.toml", "--out", "d"}, "one too many"},
        Refused{"UnknownOption", {"p.toml", "--out", "d", "--fast"}, "unknown option '--fast'"},
        Refused{"OutWithoutValue", {"p.toml", "--out"}, "--out needs a value"},
        Refused{"JobsZero", {"p.toml", "--out", "d", "--jobs", "0"}, "--jobs takes a whole number"},
        Refused{"JobsNotANumber", {"p.toml", "--out", "d", "--jobs", "2x"}, "not '2x'"},
        Refused{"WaitWithoutSlurm", {"p.toml", "--out", "d", "--wait"}, "need --slurm"},
        Refused{"HostsWithSlurm", {"p.toml", "--out", "d", "--slurm", "--hosts", "h"}, "without --slurm"},
        Refused{"CollectWithOut", {"p.toml", "--collect", "d", "--out", "e"}, "do not go together"},
        Refused{"CollectWithJobs", {"p.toml", "--collect", "d", "--jobs", "2"}, "only the plan"},
        Refused{"PendingOutsideRunOne", {"p.toml", "--out", "d", "--pending"}, "for --run-one"},
        Refused{"RunOneWithoutIndex", {"--run-one", "d"}, "--run-one needs a value"},
        Refused{"RunOneNegative", {"--run-one", "d", "-1"}, "whole number"},
        Refused{"RunOneWithJobs", {"--run-one", "d", "1", "--jobs", "2"}, "takes only"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
