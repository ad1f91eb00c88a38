/*
 * Judges a partly typed number by the range of values it can still grow into, up to as many digits
 * as the top value has.
 */
#include "ui/panel/whole_number_validator.h"

namespace {

bool allDigits(const QString& text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

int digitCount(int value) { return static_cast<int>(QString::number(value).size()); }

}  // namespace

WholeNumberValidator::WholeNumberValidator(int bottom, int top, QObject* parent)
    : QValidator(parent), bottom_(bottom), top_(top) {}

QValidator::State WholeNumberValidator::validate(QString& input, int&) const {
  if (input.isEmpty()) return Intermediate;
  if (!allDigits(input) || input.size() > digitCount(top_)) return Invalid;
  if (input == u"0") return bottom_ == 0 ? Acceptable : Invalid;
  if (input.front() == u'0') return Invalid;
  // Each digit still to come widens the reach to [low, high]; in range now is acceptable.
  long long low = input.toLongLong();
  long long high = low;
  // With the range 20 to 150, "3" can become 30 to 39 and is Intermediate; "16" is below 20 now
  // and would be 160 to 169 next, so it is Invalid.
  for (int more = 0; more <= digitCount(top_) - input.size(); ++more) {
    if (high >= bottom_ && low <= top_) return more == 0 ? Acceptable : Intermediate;
    low *= 10;
    high = high * 10 + 9;
  }
  return Invalid;
}
