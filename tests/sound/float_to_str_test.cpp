/*
 * Checks the text floatToStr gives for a long double: up to fifteen significant digits with no
 * trailing zeros, a power of ten outside the plain range, and fixed names for non-finite values.
 */
#include "sound/float_to_str.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <numbers>
#include "support/case_name.h"

namespace swarm {
namespace {

struct FloatCase {
  long double value;
  const char* text;  // with '.' standing for the locale's decimal separator
};

void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.value << " as " << c.text;
}

class FloatToStrTest : public ::testing::TestWithParam<FloatCase> {};

// The table is written with a dot, which is swapped for the system locale's separator before
// comparing, so the same rows hold under a locale that uses a comma.
TEST_P(FloatToStrTest, GeneralFormatWithFifteenDigits) {
  QString expected = QString::fromLatin1(GetParam().text);
  expected.replace(u'.', QLocale::system().decimalPoint());
  EXPECT_EQ(floatToStr(GetParam().value), expected);
}

// Rounding to fifteen digits can carry: 99999999999999.96 has sixteen digits and becomes
// 100000000000000, still in plain notation, while 1e15 would need a sixteenth digit and turns into
// 1E15. Half of pi rounds to 1.57079632679490 and then loses its final zero.
INSTANTIATE_TEST_SUITE_P(
    Table, FloatToStrTest,
    ::testing::Values(
        FloatCase{std::numbers::pi_v<double> / 2, "1.5707963267949"},
        FloatCase{std::numbers::pi_v<long double>, "3.14159265358979"},
        FloatCase{3.14, "3.14"}, FloatCase{-1.5708, "-1.5708"}, FloatCase{0.7, "0.7"},
        FloatCase{7, "7"}, FloatCase{100, "100"}, FloatCase{0, "0"}, FloatCase{-0.0L, "0"},
        FloatCase{0.1 + 0.2, "0.3"}, FloatCase{2.0L / 3, "0.666666666666667"},
        FloatCase{99999999999999.96L, "100000000000000"},
        FloatCase{123456789012345, "123456789012345"},
        FloatCase{0.00001L, "0.00001"}, FloatCase{-0.000123L, "-0.000123"},
        // Beyond plain notation: mantissa and power of ten.
        FloatCase{0.000001234L, "1.234E-6"}, FloatCase{-1e-7L, "-1E-7"},
        FloatCase{1e15L, "1E15"}, FloatCase{1234567890123456.0L, "1.23456789012346E15"},
        // Rounded once from extended precision; via a double it would end in ...45.
        FloatCase{0x9.e06521462cf9b1ap-3L, "1.23456789012346"}),
    testing_support::PrintedName());

TEST(FloatToStrSpecialTest, NonFiniteValuesAreNamed) {
  EXPECT_EQ(floatToStr(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(floatToStr(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(floatToStr(std::nan("")), "NAN");
}

}  // namespace
}  // namespace swarm
