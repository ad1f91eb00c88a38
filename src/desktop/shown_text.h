#pragma once

#include <QString>

namespace desktop {

// Text from outside (an argument, a path, a value read from a file) as a message quotes it: on
// one line, with every character that would break the line or act on a terminal written as an
// escape (\n, \t, \x1b, \u202e), so that a message is always the one line it says it is.
QString escapedForOneLine(const QString& text);

// The same, cut to at most `longest` characters as shown (an escape counts in full) and an
// ellipsis when it is longer.
QString escapedForOneLine(const QString& text, qsizetype longest);

}  // namespace desktop
