// Outside text quoted in a message: always one line, nothing that acts on a terminal.

#include <gtest/gtest.h>

#include "desktop/shown_text.h"

namespace {

struct ShownCase {
  const char* name;
  QString text;
  qsizetype longest;  // -1: not cut
  QString shown;
};

// Lengths count UTF-16 units of the escaped text, and the ellipsis comes on top: a limit of 5
// gives five digits and "…". A cut falls before whatever would not fit whole. Three bees are six
// units, so two stay (four units); "ab" and the four characters of \x1b make six, so only "ab"
// stays.
const ShownCase shownCases[] = {
    {"Plain", "HDMI-1", -1, "HDMI-1"},
    {"LineBreaks", "a\nb\r\nc", -1, "a\\nb\\r\\nc"},
    {"Tab", "a\tb", -1, "a\\tb"},
    {"TerminalEscape", "\x1b[2J", -1, "\\x1b[2J"},
    {"Delete", "a\x7f", -1, "a\\x7f"},
    {"RightToLeftOverride", QString::fromUtf8("evil\u202egnp.exe"), -1, "evil\\u202egnp.exe"},
    {"LineSeparator", QString::fromUtf8("a\u2028b"), -1, "a\\u2028b"},
    {"LettersOfAnyScript", QString::fromUtf8("Größe 大 🐝"), -1, QString::fromUtf8("Größe 大 🐝")},
    {"ShortEnough", "12345", 5, "12345"},
    {"CutWithAnEllipsis", "123456", 5, QString::fromUtf8("12345…")},
    {"CutBetweenCharacters", QString::fromUtf8("🐝🐝🐝"), 5, QString::fromUtf8("🐝🐝…")},  // two units each
    {"EscapesCountInFull", "\n\n\n", 5, QString::fromUtf8("\\n\\n…")},
    {"NeverCutWithinAnEscape", "ab\x1b", 5, QString::fromUtf8("ab…")},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ShownCase;
// failures then show the case's name.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, IsOneLineWithEscapes) {
  const ShownCase& c = GetParam();
  // A negative limit is never passed on; those cases go through the call without one.
  const QString shown = c.longest < 0 ? desktop::escapedForOneLine(c.text)
                                      : desktop::escapedForOneLine(c.text, c.longest);
  EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownTextTest, ::testing::ValuesIn(shownCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
