#include "sound/float_to_str.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace swarm {
namespace {

constexpr int Precision = 15;
constexpr int SmallestPlainExponent = -5;  // 0.00001 is still written plainly

// The value rounded to 15 significant digits: the digits without sign or point, and the
// decimal exponent of the first one.
struct Decimal {
  QString digits;
  int exponent = 0;
};

Decimal roundToDecimal(long double magnitude) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", Precision - 1, magnitude);  // d.dddde±xx
  const QString scientific = QString::fromLatin1(text);
  const qsizetype e = scientific.indexOf(u'e');
  Decimal decimal;
  // The C library writes the point of the process locale, which need not be '.'.
  for (QChar c : scientific.left(e))
    if (c.isDigit()) decimal.digits += c;
  decimal.exponent = std::atoi(text + e + 1);
  while (decimal.digits.size() > 1 && decimal.digits.endsWith(u'0')) decimal.digits.chop(1);
  return decimal;
}

QString plain(const Decimal& d, const QString& point) {
  if (d.exponent < 0) return u'0' + point + QString(-d.exponent - 1, u'0') + d.digits;
  const qsizetype integerDigits = d.exponent + 1;
  if (d.digits.size() <= integerDigits)
    return d.digits + QString(integerDigits - d.digits.size(), u'0');
  return d.digits.left(integerDigits) + point + d.digits.mid(integerDigits);
}

QString scientific(const Decimal& d, const QString& point) {
  QString mantissa = d.digits.left(1);
  if (d.digits.size() > 1) mantissa += point + d.digits.mid(1);
  return mantissa + u'E' + QString::number(d.exponent);
}

}  // namespace

QString floatToStr(long double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (value == 0) return QStringLiteral("0");  // also for -0

  const QString point = QLocale::system().decimalPoint();
  const Decimal d = roundToDecimal(std::fabs(value));
  const bool plainFits = d.exponent >= SmallestPlainExponent && d.exponent < Precision;
  const QString text = plainFits ? plain(d, point) : scientific(d, point);
  return value < 0 ? u'-' + text : text;
}

}  // namespace swarm
