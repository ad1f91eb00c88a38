#pragma once

#include <QString>

class QPlainTextEdit;

// The probe memo logs about ten notes a second at five beats for as long as the window is
// open, so it keeps only the most recent ones beneath its heading line.
constexpr int ProbeMemoNoteLines = 1000;

// Appends one note line; beyond ProbeMemoNoteLines the oldest note goes, never the heading.
void appendProbeLine(QPlainTextEdit& memo, const QString& line);
