// What the read-out boxes let through as the user types: whole numbers in range, and what
// can still become one.

#include <gtest/gtest.h>

#include "ui/panel/whole_number_validator.h"

namespace ui_testing {
namespace {

struct TypedCase {
  int bottom, top;
  const char* text;
  QValidator::State expected;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.bottom << ".." << c.top;
}

class WholeNumberValidatorTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(WholeNumberValidatorTest, JudgesTheTextAsTyped) {
  const TypedCase& c = GetParam();
  WholeNumberValidator validator(c.bottom, c.top, nullptr);
  QString text = c.text;
  int cursor = static_cast<int>(text.size());
  EXPECT_EQ(validator.validate(text, cursor), c.expected);
}

using State = QValidator::State;
constexpr State Ok = QValidator::Acceptable;
constexpr State Partial = QValidator::Intermediate;
constexpr State Refused = QValidator::Invalid;

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberValidatorTest,
    ::testing::Values(
        TypedCase{5, 700, "300", Ok}, TypedCase{5, 700, "5", Ok}, TypedCase{5, 700, "700", Ok},
        TypedCase{0, 60, "0", Ok}, TypedCase{0, 10000, "10000", Ok},
        // Too small yet, but more digits get there.
        TypedCase{20, 200, "3", Partial}, TypedCase{20, 200, "1", Partial},
        TypedCase{5, 700, "", Partial},
        // No digit can bring these back into range.
        TypedCase{5, 700, "701", Refused}, TypedCase{5, 700, "800", Refused},
        TypedCase{0, 60, "61", Refused}, TypedCase{0, 60, "600", Refused},
        TypedCase{1, 50, "0", Refused}, TypedCase{20, 200, "0", Refused},
        TypedCase{0, 10000, "99999", Refused}, TypedCase{0, 10000, "12345678901234", Refused},
        // Only plain digits: no sign, space, separator, fraction, exponent or leading zero.
        TypedCase{0, 200, "-5", Refused}, TypedCase{0, 200, "+5", Refused},
        TypedCase{0, 200, " 5", Refused}, TypedCase{0, 10000, "1,000", Refused},
        TypedCase{0, 200, "1.5", Refused}, TypedCase{0, 200, "1e2", Refused},
        TypedCase{0, 200, "abc", Refused}, TypedCase{0, 200, "05", Refused},
        TypedCase{0, 200, "\u0661", Refused}));  // an Arabic-Indic one

}  // namespace
}  // namespace ui_testing
