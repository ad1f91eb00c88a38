/*
 * Runs command lines through parseCommandLine and compares the result with a table: the options
 * for a start, or the printed text for help, the version and an error. A row states only how its
 * options differ from the default ones, and one parameterised test checks the outcome, the exit
 * status and then either the options or the text. Separate tests cover the help text, the choice
 * of a monitor by name and the line describing a monitor. Those monitors come from a fixed list,
 * so the results do not depend on the screens attached.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRect>
#include <optional>
#include <ostream>
#include <string>

#include "desktop/command_line.h"
#include "desktop/command_line_screens.h"

namespace {

using desktop::CommandLine;
using Outcome = CommandLine::Outcome;

// One command line and what the program makes of it.
struct CommandLineCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
  // but letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // The test puts a program path in front, because the parser expects the whole list with the
  // program first.
  QStringList arguments;  // after the program's name
  Outcome outcome;
  // Compared only when the outcome is Start. Empty braces stand for default options, which is also
  // how a row says that an option was given its default value, as --neighbours auto does.
  desktop::StartOptions options;  // for a start
  // Searched for as a substring, so a row fixes the telling part of a message and leaves the rest
  // of the wording free. Rows for a start leave it empty and it is not read for them.
  const char* textHas;            // for the others: a part of what is printed
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// Builds a row's expected options by changing a fresh default set. The parameter is a plain
// function pointer, so the lambdas in the table must not capture anything. Their auto& parameter
// is settled as StartOptions& when the lambda is converted to that pointer.
desktop::StartOptions with(void (*set)(desktop::StartOptions&)) {
  desktop::StartOptions options;
  set(options);
  return options;
}

// Limits tend to come in pairs, the last accepted value and the first refused one: seed 4294967295
// starts the program, while 4294967296 must be quoted back in the error. Window widths 640 and 639
// work the same way, as do populations 700 and 701. Rows ending in Missing give an option no value
// at all, whereas ScreenEmpty and SettingsEmpty put nothing after the equals sign, and the two
// mistakes get different messages. When adding a range, add both of its edges.
const CommandLineCase commandLineCases[] = {
    {"Nothing", {}, Outcome::Start, {}, ""},
    {"Drift", {"--drift"}, Outcome::Start, with([](auto& o) { o.drift = true; }), ""},
    {"DriftShort", {"-d"}, Outcome::Start, with([](auto& o) { o.drift = true; }), ""},
    {"Screen", {"--screen", "HDMI-1"}, Outcome::Start,
     with([](auto& o) { o.screenName = "HDMI-1"; }), ""},
    {"ScreenWithEquals", {"--screen=DP-2"}, Outcome::Start,
     with([](auto& o) { o.screenName = "DP-2"; }), ""},
    {"ListScreens", {"--list-screens"}, Outcome::Start,
     with([](auto& o) { o.listScreens = true; }), ""},
    {"SeedZero", {"--seed", "0"}, Outcome::Start, with([](auto& o) { o.seed = 0u; }), ""},
    {"SeedLargest", {"--seed", "4294967295"}, Outcome::Start,
     with([](auto& o) { o.seed = 4294967295u; }), ""},
    {"NoSound", {"--no-sound"}, Outcome::Start, with([](auto& o) { o.noSound = true; }), ""},
    {"Settings", {"--settings", "gallery.ini"}, Outcome::Start,
     with([](auto& o) { o.settingsFile = "gallery.ini"; }), ""},
    {"Together", {"-d", "-n", "--seed", "7", "-s", "VGA-1"}, Outcome::Start,
     with([](auto& o) {
       // Set by -d and -n, the short forms of --drift and --no-sound. The row mixes short and long
       // forms to show that they do not disturb one another.
       o.drift = o.noSound = true;
       o.seed = 7u;
       // Comes from -s, which takes its value from the following argument just as --screen does.
       o.screenName = "VGA-1";
     }),
     ""},
    {"ToolkitOptionsPassThrough",
     {"-platform", "offscreen", "-display", ":3", "--drift", "-reverse"}, Outcome::Start,
     with([](auto& o) { o.drift = true; }), ""},
    {"Help", {"--help"}, Outcome::Help, {}, "--seed <N>"},
    {"HelpShort", {"-h"}, Outcome::Help, {}, "Usage: vantrell"},
    {"AMistakeRefusesEvenHelp", {"-h", "--bogus"}, Outcome::Error, {}, "Unknown option 'bogus'"},
    {"Version", {"--version"}, Outcome::Version, {}, "vantrell 1.2.3"},
    {"UnknownOption", {"--bogus"}, Outcome::Error, {}, "Unknown option 'bogus'"},
    {"UnknownShortOption", {"-x"}, Outcome::Error, {}, "Unknown option 'x'"},
    {"Positional", {"picture.png"}, Outcome::Error, {}, "Unexpected argument 'picture.png'"},
    {"SeedMissing", {"--seed"}, Outcome::Error, {}, "Missing value after '--seed'"},
    {"ScreenMissing", {"-s"}, Outcome::Error, {}, "Missing value after '-s'"},
    {"ScreenEmpty", {"--screen="}, Outcome::Error, {}, "--screen takes the name of a monitor"},
    {"SettingsMissing", {"--settings"}, Outcome::Error, {}, "Missing value after '--settings'"},
    {"SettingsEmpty", {"--settings="}, Outcome::Error, {}, "--settings takes the path"},
    {"SeedTooLarge", {"--seed", "4294967296"}, Outcome::Error, {}, "not '4294967296'"},
    {"SeedNegative", {"--seed", "-1"}, Outcome::Error, {}, "not '-1'"},
    {"SeedSigned", {"--seed", "+5"}, Outcome::Error, {}, "not '+5'"},
    {"SeedWord", {"--seed", "abc"}, Outcome::Error, {}, "from 0 to 4294967295, not 'abc'"},
    {"SeedFraction", {"--seed", "1.5"}, Outcome::Error, {}, "not '1.5'"},
    {"SeedHex", {"--seed", "0x10"}, Outcome::Error, {}, "not '0x10'"},
    {"Window", {"--window", "1280x720"}, Outcome::Start,
     with([](auto& o) { o.windowSize = QSize(1280, 720); }), ""},
    {"WindowSmallest", {"--window=640x480"}, Outcome::Start,
     with([](auto& o) { o.windowSize = QSize(640, 480); }), ""},
    {"WindowLargest", {"--window", "32767x32767"}, Outcome::Start,
     with([](auto& o) { o.windowSize = QSize(32767, 32767); }), ""},
    {"WindowZero", {"--window", "0x0"}, Outcome::Error, {}, "from 640x480 to 32767x32767, not '0x0'"},
    {"WindowTooNarrow", {"--window", "639x480"}, Outcome::Error, {}, "not '639x480'"},
    {"WindowTooLow", {"--window", "640x479"}, Outcome::Error, {}, "not '640x479'"},
    {"WindowTooLarge", {"--window", "32768x720"}, Outcome::Error, {}, "not '32768x720'"},
    {"WindowHuge", {"--window", "99999999999x720"}, Outcome::Error, {}, "not '99999999999x720'"},
    {"WindowWord", {"--window", "abc"}, Outcome::Error, {}, "not 'abc'"},
    {"WindowOneSide", {"--window", "1280"}, Outcome::Error, {}, "not '1280'"},
    {"WindowThreeSides", {"--window", "1280x720x2"}, Outcome::Error, {}, "not '1280x720x2'"},
    {"WindowSigned", {"--window", "+1280x720"}, Outcome::Error, {}, "not '+1280x720'"},
    {"WindowCapitalX", {"--window", "1280X720"}, Outcome::Start,
     with([](auto& o) { o.windowSize = QSize(1280, 720); }), ""},
    {"WindowMissing", {"--window"}, Outcome::Error, {}, "Missing value after '--window'"},
    {"ToolkitValueMissing", {"-platform"}, Outcome::Error, {}, "Missing value after '-platform'"},
    {"Render", {"--render", "film.mp4", "--duration", "2.5"}, Outcome::Start,
     with([](auto& o) {
       // Only the file and the duration are given, so frame rate, size and steps per second must
       // keep the defaults of the render options. The duration is mandatory: the same command line
       // without it is an error in RenderWithoutDuration.
       o.render.file = "film.mp4";
       // A fraction of a second is allowed here, while --fps takes whole numbers only and refuses
       // 29.97.
       o.render.durationSeconds = 2.5;
     }),
     ""},
    {"RenderEveryFilmOption",
     {"--render", "FILM.WebM", "--duration", "86400", "--fps", "240", "--size", "7680x4320",
      "--steps-per-second", "10000", "--seed", "3", "-n"},
     Outcome::Start,
     with([](auto& o) {
       // In order: file, seconds, frames per second, width, height and steps per second, with the
       // numbers at their upper limits. 86400 seconds is one day, and 86400.5 is refused further
       // down. The odd capitals of the file name show that the extension is matched without regard
       // to case and that the name itself is kept as typed.
       o.render = {"FILM.WebM", 86400, 240, 7680, 4320, 10000};
       // With --render the step rate is expected in two places, inside the render options and
       // here. The test compares both, so filling in just one of them fails.
       o.stepsPerSecond = 10000;
       o.seed = 3u;
       o.noSound = true;
     }),
     ""},
    {"RenderSmallest",
     {"--render=a.mkv", "--duration=0.001", "--fps=1", "--size=320x240", "--steps-per-second=1"},
     Outcome::Start, with([](auto& o) {
       // The counterpart at the lower limits, also written with equals signs throughout. One frame
       // or step fewer per second gives 0, which FpsZero and StepsPerSecondZero expect to be
       // refused, and a width of 318 is too small.
       o.render = {"a.mkv", 0.001, 1, 320, 240, 1};
       // Repeats the last number of the render options, as in the row for the largest values.
       o.stepsPerSecond = 1;
     }),
     ""},
    {"RenderWithoutDuration", {"--render", "film.mp4"}, Outcome::Error, {}, "needs --duration"},
    {"DurationWithoutRender", {"--duration", "5"}, Outcome::Error, {}, "--duration is used only"},
    {"SizeWithoutRender", {"--size", "640x480"}, Outcome::Error, {}, "--size is used only"},
    {"RenderUnknownExtension", {"--render", "film.avi", "--duration", "5"}, Outcome::Error, {},
     ".mp4, .mkv or .webm files, not 'film.avi'"},
    {"RenderNoExtension", {"--render", "film", "--duration", "5"}, Outcome::Error, {}, "not 'film'"},
    {"RenderMissingFolder", {"--render", "/no/such/folder/film.mp4", "--duration", "5"},
     Outcome::Error, {}, "the folder '/no/such/folder' does not exist"},
    {"DurationZero", {"--render", "f.mp4", "--duration", "0"}, Outcome::Error, {}, "not '0'"},
    {"DurationNegative", {"--render", "f.mp4", "--duration", "-3"}, Outcome::Error, {}, "not '-3'"},
    {"DurationOverADay", {"--render", "f.mp4", "--duration", "86400.5"}, Outcome::Error, {},
     "not '86400.5'"},
    {"DurationNotANumber", {"--render", "f.mp4", "--duration", "nan"}, Outcome::Error, {},
     "not 'nan'"},
    {"DurationInfinite", {"--render", "f.mp4", "--duration", "inf"}, Outcome::Error, {},
     "not 'inf'"},
    {"DurationWord", {"--render", "f.mp4", "--duration", "5s"}, Outcome::Error, {}, "not '5s'"},
    {"FpsZero", {"--render", "f.mp4", "--duration", "1", "--fps", "0"}, Outcome::Error, {},
     "--fps takes a whole number from 1 to 240, not '0'"},
    {"FpsTooHigh", {"--render", "f.mp4", "--duration", "1", "--fps", "241"}, Outcome::Error, {},
     "not '241'"},
    {"FpsFraction", {"--render", "f.mp4", "--duration", "1", "--fps", "29.97"}, Outcome::Error,
     {}, "not '29.97'"},
    {"SizeOdd", {"--render", "f.mp4", "--duration", "1", "--size", "641x480"}, Outcome::Error, {},
     "not '641x480'"},
    {"SizeTooSmall", {"--render", "f.mp4", "--duration", "1", "--size", "318x240"},
     Outcome::Error, {}, "not '318x240'"},
    {"SizeTooLarge", {"--render", "f.mp4", "--duration", "1", "--size", "7682x4320"},
     Outcome::Error, {}, "not '7682x4320'"},
    {"SizeOneNumber", {"--render", "f.mp4", "--duration", "1", "--size", "1920"}, Outcome::Error,
     {}, "not '1920'"},
    {"SizeSigned", {"--render", "f.mp4", "--duration", "1", "--size", "+640x480"},
     Outcome::Error, {}, "not '+640x480'"},
    {"StepsPerSecondZero", {"--render", "f.mp4", "--duration", "1", "--steps-per-second", "0"},
     Outcome::Error, {}, "--steps-per-second takes a whole number from 1 to 10000, not '0'"},
    {"WindowIdDecimal", {"--window-id", "4194311"}, Outcome::Start,
     with([](auto& o) {
       // Naming a window is what selects this target. The remaining screen-saver fields keep their
       // defaults, because neither --no-drift nor --sound is given.
       o.screenSaver.target = desktop::ScreenSaverOptions::Target::WindowId;
       // The decimal spelling of 0x400007. The hexadecimal form is tried in the next row, and 0 is
       // refused in both spellings.
       o.screenSaver.windowId = 4194311;
     }),
     ""},
    {"WindowIdHexSingleDash", {"-window-id", "0x40000A"}, Outcome::Start,
     with([](auto& o) {
       // The long option is accepted with a single dash as well, and means the same as with two.
       o.screenSaver.target = desktop::ScreenSaverOptions::Target::WindowId;
       // Equals 4194314. The capital A shows that upper-case hexadecimal digits are read, while
       // 0x12g and a bare 0x are errors.
       o.screenSaver.windowId = 0x40000A;
     }),
     ""},
    {"RootSingleDashWithEverything",
     {"-root", "--no-drift", "--sound", "--steps-per-second", "60", "--rule", "18",
      "--population", "700", "--color-mode", "12", "--trail", "3", "--sight-radius", "50"},
     Outcome::Start,
     with([](auto& o) {
       // The window ID stays 0 because the root window needs none. The two flags are true because
       // --no-drift and --sound are both given, which is allowed only together with --root or
       // --window-id.
       o.screenSaver = {desktop::ScreenSaverOptions::Target::Root, 0, true, true};
       // Without --render the step rate belongs here alone, and the render options must still
       // equal their defaults.
       o.stepsPerSecond = 60;
       // In order: rule, population, colour mode, trail and sight radius. The first four are the
       // highest values accepted without --max-population, and 19, 701, 13 and 4 are refused in
       // rows of their own. The sight radius of 50 lies inside its range of 1 to 400.
       o.panel = {18, 700, 12, 3, 50};
     }),
     ""},
    {"PacedWindow", {"--steps-per-second", "1"}, Outcome::Start,
     with([](auto& o) { o.stepsPerSecond = 1; }), ""},
    {"PanelSmallest", {"--rule=0", "--population=5", "--color-mode=0", "--trail=0"},
     Outcome::Start, with([](auto& o) { o.panel = {0, 5, 0, 0, {}}; }), ""},
    {"WindowIdZero", {"--window-id", "0"}, Outcome::Error, {}, "X11 window ID, decimal or 0x"},
    {"WindowIdHexZero", {"--window-id", "0x0"}, Outcome::Error, {}, "not '0x0'"},
    {"WindowIdWord", {"--window-id", "desktop"}, Outcome::Error, {}, "not 'desktop'"},
    {"WindowIdNegative", {"--window-id", "-5"}, Outcome::Error, {}, "not '-5'"},
    {"WindowIdBadHex", {"--window-id", "0x12g"}, Outcome::Error, {}, "not '0x12g'"},
    {"WindowIdBareHexPrefix", {"--window-id", "0x"}, Outcome::Error, {}, "not '0x'"},
    {"WindowIdTooLarge", {"--window-id", "4294967296"}, Outcome::Error, {}, "not '4294967296'"},
    {"WindowIdMissing", {"-window-id"}, Outcome::Error, {}, "Missing value after '-window-id'"},
    {"WindowIdAndRoot", {"--root", "--window-id", "7"}, Outcome::Error, {}, "cannot go together"},
    {"RootWithWindow", {"--root", "--window", "800x600"}, Outcome::Error, {},
     "--window cannot go with --root"},
    {"RootWithRender", {"--root", "--render", "f.mp4", "--duration", "1"}, Outcome::Error, {},
     "--render cannot go with --root"},
    {"NoDriftAlone", {"--no-drift"}, Outcome::Error, {}, "only with --window-id or --root"},
    {"SoundAlone", {"--sound"}, Outcome::Error, {}, "--sound is used only"},
    {"SoundAndNoSound", {"--root", "--sound", "--no-sound"}, Outcome::Error, {},
     "cannot go together"},
    {"StepsPerSecondTooHigh", {"--steps-per-second", "10001"}, Outcome::Error, {},
     "from 1 to 10000, not '10001'"},
    {"RuleTooHigh", {"--rule", "19"}, Outcome::Error, {}, "--rule takes a whole number from 0 to 18"},
    {"RuleNegative", {"--rule", "-1"}, Outcome::Error, {}, "not '-1'"},
    {"PopulationTooFew", {"--population", "4"}, Outcome::Error, {}, "from 5 to 700, not '4'"},
    {"PopulationTooMany", {"--population", "701"}, Outcome::Error, {}, "not '701'"},
    {"PopulationUpToItsMaximum", {"--population", "100000", "--max-population", "100000"},
     Outcome::Start,
     with([](auto& o) {
       // Raising the maximum is what makes the population on the next line acceptable, since 701
       // is already too many without it. In this row --population comes first, so its range can be
       // judged only after the whole command line has been read.
       o.maxPopulation = 100000;
       // Exactly at the raised maximum, which is therefore inclusive. One above a maximum of 2000
       // is refused in PopulationAboveItsMaximum, and that message quotes the raised limit.
       o.panel.population = 100000;
     }),
     ""},
    {"MaxPopulationAlone", {"--max-population=700"}, Outcome::Start, {}, ""},
    {"PopulationAboveItsMaximum", {"--max-population", "2000", "--population", "2001"},
     Outcome::Error, {}, "--population takes a whole number from 5 to 2000, not '2001'"},
    {"MaxPopulationTooFew", {"--max-population", "699"}, Outcome::Error, {},
     "--max-population takes a whole number from 700 to 100000, not '699'"},
    {"MaxPopulationTooMany", {"--max-population", "100001"}, Outcome::Error, {},
     "not '100001'"},
    {"MaxPopulationWord", {"--max-population", "1e5"}, Outcome::Error, {}, "not '1e5'"},
    {"NeighboursScan", {"--neighbours", "scan"}, Outcome::Start,
     with([](auto& o) { o.neighbours = swarm::NeighbourSearch::Scan; }), ""},
    {"NeighboursCells", {"--neighbours=cells"}, Outcome::Start,
     with([](auto& o) { o.neighbours = swarm::NeighbourSearch::Cells; }), ""},
    {"NeighboursAuto", {"--neighbours", "auto"}, Outcome::Start, {}, ""},
    {"NeighboursUnknown", {"--neighbours", "grid"}, Outcome::Error, {},
     "--neighbours takes scan, cells or auto, not 'grid'"},
    {"NeighboursCapitalised", {"--neighbours", "Cells"}, Outcome::Error, {}, "not 'Cells'"},
    {"NeighboursMissing", {"--neighbours"}, Outcome::Error, {},
     "Missing value after '--neighbours'"},
    {"SightRadiusSmallest", {"--sight-radius", "1"}, Outcome::Start,
     with([](auto& o) { o.panel.sightRadius = 1; }), ""},
    {"SightRadiusLargest", {"--sight-radius=400"}, Outcome::Start,
     with([](auto& o) { o.panel.sightRadius = 400; }), ""},
    {"SightRadiusZero", {"--sight-radius", "0"}, Outcome::Error, {},
     "--sight-radius takes a whole number from 1 to 400, not '0'"},
    {"SightRadiusTooLarge", {"--sight-radius", "401"}, Outcome::Error, {}, "not '401'"},
    {"ColorModeTooHigh", {"--color-mode", "13"}, Outcome::Error, {}, "from 0 to 12, not '13'"},
    {"TrailTooHigh", {"--trail", "4"}, Outcome::Error, {}, "from 0 to 3, not '4'"},
    {"TrailWord", {"--trail", "same"}, Outcome::Error, {}, "not 'same'"},
    {"OscPortAlone", {"--osc", "9000"}, Outcome::Start,
     with([](auto& o) { o.osc = desktop::OscListenAddress{"127.0.0.1", 9000}; }), ""},
    {"OscHostAndPort", {"--osc", "0.0.0.0:9001"}, Outcome::Start,
     with([](auto& o) { o.osc = desktop::OscListenAddress{"0.0.0.0", 9001}; }), ""},
    {"OscIpv6InBrackets", {"--osc=[::1]:57120"}, Outcome::Start,
     with([](auto& o) { o.osc = desktop::OscListenAddress{"::1", 57120}; }), ""},
    {"OscList", {"--osc-list"}, Outcome::Start, with([](auto& o) { o.listOsc = true; }), ""},
    {"OscMissing", {"--osc"}, Outcome::Error, {}, "Missing value after '--osc'"},
    {"OscPortZero", {"--osc", "0"}, Outcome::Error, {},
     "--osc takes PORT or HOST:PORT, a port from 1 to 65535, not '0'"},
    {"OscPortTooHigh", {"--osc", "65536"}, Outcome::Error, {}, "not '65536'"},
    {"OscNoHost", {"--osc", ":9000"}, Outcome::Error, {}, "not ':9000'"},
    {"OscNoPort", {"--osc", "localhost:"}, Outcome::Error, {}, "not 'localhost:'"},
    {"OscWord", {"--osc", "nine"}, Outcome::Error, {}, "not 'nine'"},
    // Found by fuzzing: what was typed is quoted with its control characters as escapes.
    {"ControlCharactersInAnArgument", {"pic\x1a\x18ture.png"}, Outcome::Error, {},
     "Unexpected argument 'pic\\x1a\\x18ture.png'"},
    {"LineBreakInAnOption", {"--bo\ngus"}, Outcome::Error, {}, "Unknown option 'bo\\ngus'"},
    {"TerminalEscapeInAValue", {"--seed", "\x1b[2J"}, Outcome::Error, {}, "not '\\x1b[2J'"},
    {"SceneGlide", {"--scene-glide", "2.5"}, Outcome::Start,
     with([](auto& o) { o.sceneGlideSeconds = 2.5; }), ""},
    {"SceneGlideZero", {"--scene-glide=0"}, Outcome::Start, {}, ""},
    {"SceneGlideLongest", {"--scene-glide", "600"}, Outcome::Start,
     with([](auto& o) { o.sceneGlideSeconds = 600; }), ""},
    {"SceneGlideTooLong", {"--scene-glide", "600.5"}, Outcome::Error, {},
     "from 0 to 600, not '600.5'"},
    {"SceneGlideNegative", {"--scene-glide", "-1"}, Outcome::Error, {}, "not '-1'"},
    {"SceneGlideWord", {"--scene-glide", "slow"}, Outcome::Error, {}, "not 'slow'"},
    {"SceneGlideNotANumber", {"--scene-glide", "nan"}, Outcome::Error, {}, "not 'nan'"},
    {"SceneGlideInfinite", {"--scene-glide", "inf"}, Outcome::Error, {}, "not 'inf'"},
    {"SceneGlideSpaced", {"--scene-glide", " 2"}, Outcome::Error, {}, "not ' 2'"},
    {"SceneGlideMissing", {"--scene-glide"}, Outcome::Error, {},
     "Missing value after '--scene-glide'"},
};

// Supplies the program name and version that the expected texts contain, and otherwise carries no
// state from one row to the next.
class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
 protected:
  // Both setters are static, so they need no application object. They run before each row, which
  // keeps the result independent of what other tests have set.
  void SetUp() override {
    QCoreApplication::setApplicationName("vantrell");
    // The Version row expects this number after the name. It is not among the arguments, so the
    // parser has to take it from the application's settings.
    QCoreApplication::setApplicationVersion("1.2.3");
  }
};

TEST_P(CommandLineTest, ParsesIntoOptionsOrOneMessage) {
  const CommandLineCase& c = GetParam();
  // The program's path goes first, as in argv. If it were left out, the first real argument would
  // be taken for the program and lost.
  const CommandLine parsed =
      desktop::parseCommandLine(QStringList{"/usr/local/bin/vantrell"} + c.arguments);
  // Stops the row here on a mismatch, since the checks below depend on which outcome it is. The
  // parser's text is printed because it usually explains an unexpected refusal.
  ASSERT_EQ(parsed.outcome, c.outcome) << parsed.text.toStdString();
  // Help and version are successes and exit with 0, just like a start. Only a mistake in the
  // command line gives 2.
  EXPECT_EQ(parsed.exitStatus(), c.outcome == Outcome::Error ? 2 : 0);
  if (c.outcome == Outcome::Start) {
    // Fields are compared one at a time so that a failure names the one that differs. A field
    // added to StartOptions needs its own line here, or a wrong value in it goes unnoticed.
    const desktop::StartOptions& o = parsed.options;
    EXPECT_EQ(o.drift, c.options.drift);
    EXPECT_EQ(o.screenName, c.options.screenName);
    EXPECT_EQ(o.listScreens, c.options.listScreens);
    EXPECT_EQ(o.seed, c.options.seed);
    EXPECT_EQ(o.noSound, c.options.noSound);
    EXPECT_EQ(o.settingsFile, c.options.settingsFile);
    EXPECT_EQ(o.render, c.options.render);
    EXPECT_EQ(o.windowSize, c.options.windowSize);
    EXPECT_EQ(o.screenSaver, c.options.screenSaver);
    EXPECT_EQ(o.panel, c.options.panel);
    EXPECT_EQ(o.stepsPerSecond, c.options.stepsPerSecond);
    EXPECT_EQ(o.sceneGlideSeconds, c.options.sceneGlideSeconds);
    EXPECT_EQ(o.osc, c.options.osc);
    EXPECT_EQ(o.listOsc, c.options.listOsc);
    EXPECT_EQ(o.maxPopulation, c.options.maxPopulation);
    EXPECT_EQ(o.neighbours, c.options.neighbours);
    // A start prints nothing, so leftover text would mean that the parser reported something and
    // went on regardless.
    EXPECT_TRUE(parsed.text.isEmpty());
    // The text checks below apply to help, version and errors only.
    return;
  }
  // Reached only by rows that print something, all of which name a part that is not empty. An
  // empty part would be found in any text and prove nothing.
  EXPECT_TRUE(parsed.text.contains(c.textHas)) << parsed.text.toStdString();
  if (c.outcome == Outcome::Error) {
    // Holds even when the typed argument contains a line break: LineBreakInAnOption passes a real
    // one and expects a backslash followed by n in the message.
    EXPECT_FALSE(parsed.text.contains('\n')) << "an error is one line";
    EXPECT_TRUE(parsed.text.contains("--help")) << "it says where to look";
  }
}

// Names the tests after the rows in place of numbers, so a single row can be picked with a filter
// such as Cases/CommandLineTest.ParsesIntoOptionsOrOneMessage/SeedZero.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(commandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineHelp, NamesTheProgramAndEveryOptionButTheToolkits) {
  // Another folder than in the parameterised test, so that the usage line is seen to show the bare
  // name and not the path.
  const QString help = desktop::parseCommandLine({"/opt/bin/vantrell", "--help"}).text;
  EXPECT_TRUE(help.startsWith("Usage: vantrell [options]\n")) << help.toStdString();
  // Options with a value are listed with their placeholder, so renaming <N> or <FILE> in the help
  // means changing it here too.
  for (const char* option : {"--help", "--version", "--drift", "--screen <NAME>",
                             "--list-screens", "--seed <N>", "--no-sound", "--settings <FILE>",
                             "--window <WxH>", "--window-id <ID>", "--root",
                             "--steps-per-second <N>", "--rule <N>", "--max-population <N>",
                             "--sight-radius <R>", "--neighbours <scan|cells|auto>",
                             "--osc <PORT|HOST:PORT>", "--osc-list"})
    EXPECT_TRUE(help.contains(option)) << option;
  // The parser lets these options through to the toolkit, but the help does not mention them. The
  // search is for the bare words anywhere in the text, so even a description that happens to say
  // display in lower case fails here.
  for (const char* toolkit : {"platform", "display", "reverse"})
    EXPECT_FALSE(help.contains(toolkit)) << toolkit;
}

// The second monitor stands to the right of the first and 200 pixels higher, which gives it a
// negative y. The order matters, because the tests expect positions in this list and names in this
// sequence.
const QList<desktop::ScreenInfo> twoMonitors = {{"eDP-1", QRect(0, 0, 1920, 1080)},
                                                {"HDMI-1", QRect(1920, -200, 2560, 1440)}};

TEST(CommandLineScreens, ChoosesTheMonitorByItsExactName) {
  // The wanted monitor is second in the list, so a choice that simply fell back to the first one
  // would fail.
  EXPECT_EQ(desktop::chooseScreen("HDMI-1", twoMonitors).index, 1);
  EXPECT_EQ(desktop::chooseScreen("eDP-1", twoMonitors).index, 0);
}

TEST(CommandLineScreens, AnUnknownNameListsTheMonitorsThatExist) {
  // One wrong character, wrong case and a mere beginning of a name. The last two would succeed if
  // the comparison ignored case or accepted prefixes.
  for (const char* wrong : {"HDMI-2", "hdmi-1", "HDMI"}) {
    const desktop::ScreenChoice choice = desktop::chooseScreen(wrong, twoMonitors);
    // -1 marks that nothing was chosen, since 0 is a valid position.
    EXPECT_EQ(choice.index, -1) << wrong;
    EXPECT_TRUE(choice.error.contains(QString("'%1'").arg(wrong))) << choice.error.toStdString();
    // The names are joined in list order, so the user can copy the right one from the message.
    EXPECT_TRUE(choice.error.contains("eDP-1, HDMI-1")) << choice.error.toStdString();
    EXPECT_FALSE(choice.error.contains('\n'));
  }
  // With no monitors at all the message has to say so in a word, as the list of names would be
  // empty.
  EXPECT_TRUE(desktop::chooseScreen("X", {}).error.contains("none"));
}

TEST(CommandLineScreens, ALineGivesNameSizeAndPosition) {
  // Width and height come first, then the position with a sign on both numbers, even when they are
  // 0.
  EXPECT_EQ(desktop::screenLine(twoMonitors[0]), "eDP-1 1920x1080+0+0");
  // The minus sign takes the place of the plus: a y of -200 is written -200 and not +-200.
  EXPECT_EQ(desktop::screenLine(twoMonitors[1]), "HDMI-1 2560x1440+1920-200");
}

}  // namespace
