#pragma once

// What a fuzz target asserts about each input: a broken promise ends the process, so that
// libFuzzer (or the replay driver) keeps the input that broke it.

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline void expect(bool holds, const char* promise, const QString& detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n%s\n", promise, qPrintable(detail));
  std::abort();
}

// One line a person can read: not empty, no character that breaks the line or acts on a
// terminal, and short enough for a message box or a terminal whatever the input was.
inline bool isOneReadableLine(const QString& text, qsizetype longest) {
  if (text.isEmpty() || text.size() > longest) return false;
  for (const uint c : text.toUcs4()) {
    switch (QChar::category(char32_t(c))) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: return false;
      default: break;
    }
  }
  return true;
}

}  // namespace fuzzing
