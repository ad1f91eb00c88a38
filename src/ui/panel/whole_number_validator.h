#pragma once

#include <QValidator>

// Accepts a whole number from [bottom, top] (bottom >= 0) in plain decimal digits, without
// leading zeros. While it is being typed it lets through what more digits can still turn into
// such a number, and refuses everything else: signs, spaces, separators, letters, and
// numbers that are already too large.
class WholeNumberValidator : public QValidator {
 public:
  WholeNumberValidator(int bottom, int top, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  int bottom_;
  int top_;
};
