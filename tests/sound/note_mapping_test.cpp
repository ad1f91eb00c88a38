/*
 * Checks by table how a value within a range becomes a note and how a heading becomes a note on
 * keyboards 0 and 1, then how program changes and note-ons are packed into words. Each table row
 * runs as its own test, named from the text that its PrintTo writes.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "sound/midi_voices.h"
#include "support/case_name.h"

namespace swarm {
namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;

struct NoteOfCase {
  std::int32_t value;
  std::int32_t range;
  std::int32_t note;
};

void PrintTo(const NoteOfCase& c, std::ostream* os) {
  *os << c.value << " of " << c.range << " is note " << c.note;
}

class NoteOfTest : public ::testing::TestWithParam<NoteOfCase> {};

TEST_P(NoteOfTest, MapsValueOntoNotes) {
  EXPECT_EQ(noteOf(GetParam().value, GetParam().range), GetParam().note);
}

// The rows agree with 35 + (value % range) * 47 / range in truncating division: 6 of 7 gives 282 /
// 7 = 40, so 75, and 13 of -7 gives 282 / -7 = -40, so -5. INT32_MIN % -1 overflows in plain int
// arithmetic; its row expects a remainder of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteOfTest,
    ::testing::Values(NoteOfCase{0, 7, 35}, NoteOfCase{6, 7, 75}, NoteOfCase{7, 7, 35},
                      NoteOfCase{-8, 7, 29},    // remainder keeps the dividend's sign
                      NoteOfCase{13, -7, -5},   // and the quotient truncates toward zero
                      NoteOfCase{-14, 628, 34}, NoteOfCase{614, 628, 80},
                      NoteOfCase{1234, 0, 35},  // range 0 counts as 1
                      NoteOfCase{INT32_MIN, -1, 35}),
    testing_support::PrintedName());

struct HeadingCase {
  Extended heading;
  int sevenNote;
  int fortySevenNote;
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
  *os << "heading " << static_cast<double>(c.heading) << " is " << c.sevenNote << " or "
      << c.fortySevenNote;
}

class HeadingNoteTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingNoteTest, BothKeyboards) {
  EXPECT_EQ(headingNote(GetParam().heading, 0), GetParam().sevenNote);
  EXPECT_EQ(headingNote(GetParam().heading, 1), GetParam().fortySevenNote);
}

// On 47 notes the rows agree with noteOf(100 * heading + 300, 628), the value cut to an integer:
// heading 0 gives 300 * 47 / 628 = 22, so 57, and Pi gives 614, so 80.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadingNoteTest,
    ::testing::Values(HeadingCase{0, 55, 57}, HeadingCase{Pi, 75, 80}, HeadingCase{-Pi, 35, 34},
                      HeadingCase{1.5707963267949L, 61, 69},
                      HeadingCase{2.8584L, 68, 78},   // just below the narrow top sector
                      HeadingCase{2.8585L, 75, 78},
                      HeadingCase{-3.135L, 35, 35},   // -13.5 truncates to -13, not -14
                      HeadingCase{-2.86L, 35, 36}),
    testing_support::PrintedName());

TEST(HeadingNoteTest, OtherKeyboardsGiveNoNote) {
  EXPECT_FALSE(headingNote(1, 2).has_value());
  EXPECT_FALSE(headingNote(1, -1).has_value());
}

TEST(MessageWordTest, PackedLowestByteFirstWithVelocity100) {
  EXPECT_EQ(programChangeWord(10), 0x00640AC0u);
  EXPECT_EQ(programChangeWord(0x17F), 0x00647FC0u);  // only the program's low byte
  EXPECT_EQ(noteOnWord(35), 0x00642390u);
  EXPECT_EQ(noteOnWord(80), 0x00645090u);
}

}  // namespace
}  // namespace swarm
