#pragma once

// What a fuzz target asserts about each input: a broken promise ends the process, so that
// libFuzzer (or the replay driver) keeps the input that broke it.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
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

// The bytes split at each NUL into arguments, after the program's name: every argument list a
// program can be given, each decoded as main decodes it.
inline QStringList argumentsOf(const QString& program, const std::uint8_t* data,
                               std::size_t size) {
  QStringList arguments{program};
  const char* const bytes = reinterpret_cast<const char*>(data);
  std::size_t start = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i < size && bytes[i] != '\0') continue;
    if (i > start || i < size)  // an empty argument is one too, but not after the last NUL
      arguments << QString::fromLocal8Bit(bytes + start, static_cast<qsizetype>(i - start));
    start = i + 1;
  }
  return arguments;
}

}  // namespace fuzzing
