// The kept MIDI controls: written and read back, and every kind of bad file refused whole.

#include "ui/live/midi_bindings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace {

// The path lies in a "kept" folder that the test never makes, so the write passes only if
// writeMidiBindingsFile creates the missing folder itself. It returns an optional problem, and no
// value means success.
TEST(MidiBindingsFileTest, WrittenBindingsReadBackTheSame) {
  const QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("kept/midi-controls.conf");
  // Channels 1 and 16 and controllers 0 and 127 are the ends of the accepted ranges. Channel 3
  // stands after 16 and the vectors are compared element by element, so the file has to keep the
  // order given.
  const std::vector<MidiBinding> bindings{
      {{1, 0}, "population"}, {{1, 74}, "rule"}, {{16, 127}, "timers"}, {{3, 7}, "cyan_3d"}};
  ASSERT_FALSE(writeMidiBindingsFile(path, bindings).has_value());
  const auto read = readMidiBindingsFile(path);
  // This has to be an ASSERT: std::get on the wrong alternative throws. The streamed message is
  // evaluated only on failure, when the variant does hold the QString.
  ASSERT_TRUE(std::holds_alternative<std::vector<MidiBinding>>(read))
      << std::get<QString>(read).toStdString();
  EXPECT_EQ(std::get<std::vector<MidiBinding>>(read), bindings);
}

// A file that does not exist is a successful read of no bindings, unlike a file that exists but is
// empty, which the table below expects to be refused.
TEST(MidiBindingsFileTest, NoFileIsNoBindings) {
  const QTemporaryDir folder;
  const auto read = readMidiBindingsFile(QDir(folder.path()).filePath("none.conf"));
  ASSERT_TRUE(std::holds_alternative<std::vector<MidiBinding>>(read));
  EXPECT_TRUE(std::get<std::vector<MidiBinding>>(read).empty());
}

TEST(MidiBindingsFileTest, AHandWrittenFileWithCommentsAndSpacesIsTaken) {
  // The text mixes what an editor may leave behind: CRLF endings, blank lines and a comment before
  // the format line, a tab between words, and spaces at both ends of the binding.
  const auto read = readMidiBindingsText(
      "\r\n# my controller\r\nformat 1\r\n\r\n  2\t10   sight_radius  \r\n# end\r\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<MidiBinding>>(read))
      << std::get<QString>(read).toStdString();
  EXPECT_EQ(std::get<std::vector<MidiBinding>>(read),
            (std::vector<MidiBinding>{{{2, 10}, "sight_radius"}}));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. problemHas is only a piece of the expected message.
struct BadFileCase {
  const char* name;
  QByteArray bytes;
  const char* problemHas;
};

// Without this, GoogleTest would print a failing parameter as the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadMidiBindingsFileTest : public ::testing::TestWithParam<BadFileCase> {};

// Refused whole: the message names the file and says what is wrong, in one line.
TEST_P(BadMidiBindingsFileTest, IsRefusedWholeWithItsReason) {
  const QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("midi-controls.conf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The bytes go in through QFile rather than writeMidiBindingsFile, so the file can hold what
  // that function is not given here. Closing it flushes them before the read.
  file.write(GetParam().bytes);
  file.close();
  const auto read = readMidiBindingsFile(path);
  ASSERT_TRUE(std::holds_alternative<QString>(read)) << "taken, though bad";
  const QString problem = std::get<QString>(read);
  EXPECT_TRUE(problem.contains(GetParam().problemHas)) << problem.toStdString();
  EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(path))) << problem.toStdString();
  EXPECT_FALSE(problem.contains('\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadMidiBindingsFileTest,
    ::testing::Values(
        BadFileCase{"Empty", "", "it is empty"},
        BadFileCase{"OnlyComments", "# nothing\n\n", "it is empty"},
        BadFileCase{"NoFormat", "1 74 population\n", "does not begin with its format"},
        BadFileCase{"NewerFormat", "format 2\n1 74 population\n", "newer version"},
        BadFileCase{"FormatNotANumber", "format one\n", "line 1: the format \"one\""},
        BadFileCase{"ChannelZero", "format 1\n0 74 population\n", "line 2: the channel \"0\""},
        BadFileCase{"ChannelSeventeen", "format 1\n17 74 population\n", "the channel \"17\""},
        BadFileCase{"ChannelSigned", "format 1\n+1 74 population\n", "the channel \"+1\""},
        BadFileCase{"ControllerBeyondTheWire", "format 1\n1 128 population\n",
                    "the controller \"128\" is not 0 to 127"},
        BadFileCase{"ControllerNegative", "format 1\n1 -1 population\n", "the controller \"-1\""},
        BadFileCase{"HugeNumber", "format 1\n1 99999999999999999999 rule\n",
                    "the controller \"99999999999999999999\""},
        BadFileCase{"UnknownSetting", "format 1\n1 7 gravity\n",
                    "\"gravity\" is not a slider or group"},
        BadFileCase{"NotASliderOrGroup", "format 1\n1 7 obstacle_1/left\n",
                    "\"obstacle_1/left\" is not a slider or group"},
        BadFileCase{"TooFewWords", "format 1\n1 7\n", "line 2: it has 2 words, not three"},
        BadFileCase{"TooManyWords", "format 1\n1 7 rule space\n", "it has 4 words"},
        BadFileCase{"ControllerTwice", "format 1\n1 7 rule\n# again\n1 7 space\n",
                    "line 4: channel 1, controller 7 is bound twice"},
        BadFileCase{"SettingTwice", "format 1\n1 7 rule\n2 7 rule\n", "\"rule\" is bound twice"},
        BadFileCase{"GoodLinesThenABadOne", "format 1\n1 7 rule\n1 8 space\n1 9 nowhere\n",
                    "line 4"},
        BadFileCase{"NotText", QByteArray("format 1\n1 7 rule\n\0\xff", 20), "not a text file"},
        BadFileCase{"ControlCharactersShownEscaped", "format 1\n1 7 ru\x1b[2Jle\n",
                    "\\x1b[2Jle"},
        BadFileCase{"TooLarge", "format 1\n" + QByteArray(300 * 1024, '#'), "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
