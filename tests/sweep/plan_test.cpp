/*
 * Checks the reading and writing of sweep plans in TOML: which texts are refused and with what
 * message, and which Plan comes out of the accepted ones. Both tables run on a fixture that first
 * puts a settings file in a temporary folder, against which the plan's relative file names are
 * resolved. Accepted plans are also written out and read back from another folder. The last tests
 * read a plan from a file instead of a text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "support/case_name.h"
#include "sweep/plan.h"
#include "sweep_testing.h"

namespace {

using sweep::Plan;
using sweep_testing::TemporaryFolder;

// The plan's folder holds base.ini, the settings file the plans below may name.
class PlanFolder : public ::testing::Test {
 protected:
  // Runs before each test, on a fixture object of its own, so a plan naming base.ini finds it
  // there. Without it the example among the accepted plans would be refused for a missing settings
  // file.
  void SetUp() override { sweep_testing::writeText(folder / "base.ini", "[sliders]\n"); }
  sweep::PlanOrProblem read(const std::string& text) { return sweep::readPlanText(text, folder.path()); }
  TemporaryFolder folder;
};

// problemHas is only a part of the message, so the wording around it can change without touching
// the table.
struct RefusedPlan {
  const char* name;
  const char* text;
  const char* problemHas;
};

void PrintTo(const RefusedPlan& c, std::ostream* os) { *os << c.name; }

const RefusedPlan refusedPlans[] = {
    {"NotToml", "steps = \nseeds = 1\n", "not TOML at line 1"},
    {"UnknownKeyAtTop", "steps = 10\nseeds = 1\nspeed = 3\n", "'speed'"},
    {"NoSteps", "seeds = 2\n", "gives no steps"},
    {"NoSeeds", "steps = 10\n", "gives no seeds"},
    {"StepsZero", "steps = 0\nseeds = 1\n", "steps is 0, outside 1..100000000"},
    {"StepsAboveLimit", "steps = 100000001\nseeds = 1\n", "outside 1..100000000"},
    {"StepsNotWhole", "steps = 10.5\nseeds = 1\n", "steps is not a whole number"},
    {"StepsAsText", "steps = \"10\"\nseeds = 1\n", "steps is not a whole number"},
    {"EveryZero", "steps = 10\nevery = 0\nseeds = 1\n", "every is 0, outside 1..10"},
    {"EveryBeyondSteps", "steps = 10\nevery = 20\nseeds = 1\n", "every is 20, outside 1..10"},
    {"SeedCountZero", "steps = 10\nseeds = 0\n", "seeds is 0, outside 1..100000"},
    {"SeedsEmptyList", "steps = 10\nseeds = []\n", "seeds is an empty list"},
    {"SeedNegative", "steps = 10\nseeds = [-1]\n", "a seed is -1"},
    {"SeedBeyond32Bits", "steps = 10\nseeds = [4294967296]\n", "a seed is 4294967296"},
    {"SeedTwice", "steps = 10\nseeds = [3, 5, 3]\n", "seeds lists 3 twice"},
    {"SeedNotWhole", "steps = 10\nseeds = [1.0]\n", "a seed is not a whole number"},
    {"UnknownSetting", "steps = 10\nseeds = 1\n[vary]\nspeed = [1]\n", "'speed', which is no setting"},
    {"ValueBelowRange", "steps = 10\nseeds = 1\n[vary]\nsight_radius = [10, 0]\n",
     "a value of sight_radius is 0, outside 1..400"},
    {"ValueNotWhole", "steps = 10\nseeds = 1\n[vary]\nsight_radius = [10.5]\n", "not a whole number"},
    {"EmptyValueList", "steps = 10\nseeds = 1\n[vary]\nrule = []\n", "rule is an empty list"},
    {"ValueTwice", "steps = 10\nseeds = 1\n[vary]\nrule = [2, 2]\n", "rule lists 2 twice"},
    {"ValueAsText", "steps = 10\nseeds = 1\n[vary]\nrule = \"2\"\n", "neither a list nor a range"},
    {"RangeStepZero", "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 1, to = 5, step = 0 }\n",
     "step is 0; it must be above 0"},
    {"RangeStepNegative",
     "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 1, to = 5, step = -2 }\n",
     "step is -2"},
    {"RangeBackwards", "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 50, to = 10, step = 5 }\n",
     "goes from 50 down to 10"},
    {"RangeWithoutStep", "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 1, to = 5 }\n",
     "sight_radius has no step"},
    {"RangeWithOtherKey",
     "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 1, to = 5, step = 1, by = 2 }\n",
     "has 'by'"},
    {"RangeEndBeyondSetting",
     "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 10, to = 500, step = 10 }\n",
     "sight_radius's to is 500, outside 1..400"},
    {"VaryNotATable", "steps = 10\nseeds = 1\nvary = 3\n", "vary is not a table"},
    {"TooManyRuns", "steps = 10\nseeds = 251\n[vary]\nsight_radius = { from = 1, to = 400, step = 1 }\n",
     "more than 100000 runs"},
    // Counted naively, 32783 to the fourth power overflows 64 bits and could look small.
    {"RunsBeyond64Bits",
     "steps = 10\nseeds = 1\n[vary]\n"
     "\"obstacle_1/left\" = { from = -15, to = 32767, step = 1 }\n"
     "\"obstacle_1/top\" = { from = -15, to = 32767, step = 1 }\n"
     "\"obstacle_2/left\" = { from = -15, to = 32767, step = 1 }\n"
     "\"obstacle_2/top\" = { from = -15, to = 32767, step = 1 }\n"
     "\"obstacle_3/left\" = { from = -15, to = 32767, step = 1 }\n",
     "more than 100000 runs"},
    {"SettingsFileMissing", "steps = 10\nseeds = 1\nsettings = \"absent.ini\"\n",
     "the settings file 'absent.ini' is not there"},
    {"SettingsFileIsAFolder", "steps = 10\nseeds = 1\nsettings = \".\"\n", "is not there"},
    {"SettingsNotText", "steps = 10\nseeds = 1\nsettings = 3\n", "settings is not a text"},
    {"SettingsWithLineBreak", "steps = 10\nseeds = 1\nsettings = \"base\\n.ini\"\n",
     "not a readable file name"},
    {"KeyWithTerminalEscape", "steps = 10\nseeds = 1\n[vary]\n\"a\\u001b[2J\" = [1]\n",
     "'a?[2J', which is no setting"},
};

// WithParamInterface adds the parameter to a class that already has a ::testing::Test base through
// PlanFolder; TestWithParam would bring in a second one.
class RefusedPlanTest : public PlanFolder, public ::testing::WithParamInterface<RefusedPlan> {};

TEST_P(RefusedPlanTest, IsRefusedWithOneLineSayingWhy) {
  // this-> is needed: the new variable's name is already in scope in its own initialiser and hides
  // the method.
  const auto read = this->read(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(read)) << "the plan was taken";
  const std::string& problem = std::get<std::string>(read);
  EXPECT_NE(problem.find(GetParam().problemHas), std::string::npos) << problem;
  // Messages can quote keys and names from the plan, so their length needs a bound.
  EXPECT_LE(problem.size(), 210u);
  EXPECT_TRUE(std::all_of(problem.begin(), problem.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
      << problem;
}

INSTANTIATE_TEST_SUITE_P(Plans, RefusedPlanTest, ::testing::ValuesIn(refusedPlans),
                         testing_support::PrintedName());

// expected is a function because the settings path in a Plan starts with the fixture's temporary
// folder, which is not known when the table is built.
struct AcceptedPlan {
  const char* name;
  const char* text;
  std::function<Plan(const std::filesystem::path& folder)> expected;
};

void PrintTo(const AcceptedPlan& c, std::ostream* os) { *os << c.name; }

// The results show the rules for what a plan leaves out or shortens. A whole number for seeds is a
// count from 1, so 4 gives 1, 2, 3, 4, while a list is taken as it stands, 0 and 4294967295
// included. Without every, it is 10 or the number of steps if that is smaller: 100 steps give 10,
// 5 steps give 5. A range keeps to its step and may miss its end: 10 to 35 by 10 gives 10, 20, 30.
// Settings and their values keep the order of the text, as that order numbers the runs.
const AcceptedPlan acceptedPlans[] = {
    {"EveryCombinationOfTheExample",
     "steps = 5000\nevery = 10\nseeds = 4\nsettings = \"base.ini\"\n[vary]\nrule = [2, 8]\n"
     "sight_radius = { from = 10, to = 200, step = 10 }\n",
     [](const std::filesystem::path& folder) {
       Plan plan{5000, 10, {1, 2, 3, 4}, folder / "base.ini", {{"rule", {2, 8}}, {"sight_radius", {}}}};
       // Index 1 is sight_radius, second in the text; both ends of the range belong to it, making
       // 20 values.
       for (int r = 10; r <= 200; r += 10) plan.vary[1].values.push_back(r);
       return plan;
     }},
    {"EveryTenStepsUnlessSaid", "steps = 100\nseeds = 1\n",
     [](auto&) { return Plan{100, 10, {1}, std::nullopt, {}}; }},
    {"EveryRunEndWhenShorterThanTen", "steps = 5\nseeds = 1\n",
     [](auto&) { return Plan{5, 5, {1}, std::nullopt, {}}; }},
    {"SeedsListedAtTheirEnds", "steps = 10\nseeds = [7, 0, 4294967295]\n",
     [](auto&) { return Plan{10, 10, {7, 0, 4294967295u}, std::nullopt, {}}; }},
    {"RangeStopsBeforeItsEnd", "steps = 10\nseeds = 1\n[vary]\nsight_radius = { from = 10, to = 35, step = 10 }\n",
     [](auto&) { return Plan{10, 10, {1}, std::nullopt, {{"sight_radius", {10, 20, 30}}}}; }},
    {"SettingsInTheFilesOrder", "steps = 10\nseeds = 1\n[vary]\nsight_radius = [5]\nrule = [3, 1]\n",
     [](auto&) { return Plan{10, 10, {1}, std::nullopt, {{"sight_radius", {5}}, {"rule", {3, 1}}}}; }},
    {"SectionedKeyAtItsEnds", "steps = 10\nseeds = 1\n[vary]\n\"obstacle_2/top\" = [-15, 32767]\n",
     [](auto&) { return Plan{10, 10, {1}, std::nullopt, {{"obstacle_2/top", {-15, 32767}}}}; }},
    {"AsManyRunsAsAllowed", "steps = 10\nseeds = 250\n[vary]\nsight_radius = { from = 1, to = 400, step = 1 }\n",
     [](auto&) {
       Plan plan{10, 10, {}, std::nullopt, {{"sight_radius", {}}}};
       // 250 seeds with 400 radii reach the limit on runs exactly, so a check with >= in place of
       // > would fail here.
       for (std::uint32_t s = 1; s <= 250; ++s) plan.seeds.push_back(s);
       for (int r = 1; r <= 400; ++r) plan.vary[0].values.push_back(r);
       return plan;
     }},
};

class AcceptedPlanTest : public PlanFolder, public ::testing::WithParamInterface<AcceptedPlan> {};

TEST_P(AcceptedPlanTest, GivesEveryValue) {
  const auto read = this->read(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<Plan>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<Plan>(read), GetParam().expected(folder.path()));
}

// The second folder has no base.ini, so a written plan that named the file relative to its reader
// would be refused. The settings path must be written in a form that does not depend on where the
// text is read.
TEST_P(AcceptedPlanTest, WrittenOutReadsBackTheSameFromAnyFolder) {
  // A refused plan makes std::get throw here; the test above reports the reason.
  const Plan plan = std::get<Plan>(this->read(GetParam().text));
  TemporaryFolder elsewhere;
  const auto again = sweep::readPlanText(sweep::writePlanText(plan), elsewhere.path());
  ASSERT_TRUE(std::holds_alternative<Plan>(again)) << std::get<std::string>(again);
  EXPECT_EQ(std::get<Plan>(again), plan);
}

// Runs both tests above on each accepted plan, so a new entry in the table is also checked for
// writing and reading back.
INSTANTIATE_TEST_SUITE_P(Plans, AcceptedPlanTest, ::testing::ValuesIn(acceptedPlans),
                         testing_support::PrintedName());

TEST_F(PlanFolder, FileFindsItsSettingsBesideIt) {
  sweep_testing::writeText(folder / "plan.toml", "steps = 10\nseeds = 1\nsettings = \"base.ini\"\n");
  // No folder is passed: the relative settings name is resolved against the folder of the plan
  // file, not the working directory.
  const auto read = sweep::readPlanFile(folder / "plan.toml");
  ASSERT_TRUE(std::holds_alternative<Plan>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<Plan>(read).settingsFile, folder / "base.ini");
}

TEST_F(PlanFolder, MissingFileIsRefused) {
  // An unreadable file comes back as a problem text, like a bad plan, so callers have one kind of
  // failure to handle.
  const auto read = sweep::readPlanFile(folder / "absent.toml");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_NE(std::get<std::string>(read).find("cannot read"), std::string::npos);
}

}  // namespace
