/*
 * Adds a line at the end and, once the memo holds more than 1001 blocks, removes block 1, the one
 * after the heading.
 */
#include "ui/panel/probe_memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

void appendProbeLine(QPlainTextEdit& memo, const QString& line) {
  memo.appendPlainText(line);
  QTextDocument& document = *memo.document();
  const int headingLines = 1;
  if (document.blockCount() <= headingLines + ProbeMemoNoteLines) return;
  QTextCursor oldestNote(document.findBlockByNumber(headingLines));
  // The selection runs to the start of the next block and so takes the line break along; otherwise
  // an empty line would stay behind.
  oldestNote.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  oldestNote.removeSelectedText();
}
