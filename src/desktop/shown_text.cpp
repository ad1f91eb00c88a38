#include "desktop/shown_text.h"

#include <QList>
#include <limits>

namespace desktop {
namespace {

bool breaksTheLine(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:  // bidirectional overrides would make the message read otherwise
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
  }
}

QString escaped(char32_t c) {
  switch (c) {
    case U'\n': return QStringLiteral("\\n");
    case U'\r': return QStringLiteral("\\r");
    case U'\t': return QStringLiteral("\\t");
  }
  if (c < 0x100) return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QChar(u'0'));
  return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QChar(u'0'));
}

// The characters as shown, no longer than `longest` (escapes counted in full) and then an
// ellipsis; cut between characters, never within one or within an escape.
QString shown(const QString& text, qsizetype longest) {
  QString shown;
  for (const uint c : text.toUcs4()) {
    const char32_t character = c;
    const QString piece =
        breaksTheLine(character) ? escaped(character) : QString::fromUcs4(&character, 1);
    if (shown.size() + piece.size() > longest) return shown + QChar(0x2026);
    shown += piece;
  }
  return shown;
}

}  // namespace

QString escapedForOneLine(const QString& text) {
  return shown(text, std::numeric_limits<qsizetype>::max());
}

QString escapedForOneLine(const QString& text, qsizetype longest) { return shown(text, longest); }

}  // namespace desktop
