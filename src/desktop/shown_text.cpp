#include "desktop/shown_text.h"

#include <QList>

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

QString shown(const QList<uint>& characters) {
  QString text;
  for (const uint c : characters) {
    const char32_t character = c;
    text += breaksTheLine(character) ? escaped(character) : QString::fromUcs4(&character, 1);
  }
  return text;
}

}  // namespace

QString escapedForOneLine(const QString& text) { return shown(text.toUcs4()); }

QString escapedForOneLine(const QString& text, qsizetype longest) {
  const QList<uint> characters = text.toUcs4();  // cut between characters, not within one
  if (characters.size() <= longest) return shown(characters);
  return shown(characters.first(longest)) + QChar(0x2026);
}

}  // namespace desktop
