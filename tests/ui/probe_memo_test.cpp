// The probe memo on the real window: a log that keeps its heading and the latest notes.

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>

#include "sim/world.h"
#include "ui/form_fixture.h"
#include "ui/panel/probe_memo.h"

namespace ui_testing {
namespace {

using swarm::world;

TEST_F(FormTest, ProbeMemoKeepsItsHeadingAndOnlyTheLatestNotes) {
  // Both voiced agents turn about on every beat, so every beat logs two notes.
  const QStringList east = {"0   57   0", "15   57   0"};
  const QStringList west = {"0   80   3.14159265358979", "15   80   3.14159265358979"};
  QStringList logged;
  for (int beat = 0; beat < ProbeMemoNoteLines; ++beat) {
    const bool eastward = beat % 2 == 0;
    world.agents[world.voicedAgent1].dx = eastward ? 1 : -1;
    world.agents[world.voicedAgent2].dx = eastward ? 1 : -1;
    world.agents[world.voicedAgent1].dy = world.agents[world.voicedAgent2].dy = 0;
    HeldTimers::fire(panel().TimerSound);
    logged << (eastward ? east : west);
  }
  ASSERT_EQ(logged.size(), 2 * ProbeMemoNoteLines);

  const QStringList memo = panel().MemoProbe->toPlainText().split(u'\n');
  EXPECT_EQ(memo, QStringList{"Who Note Direction"} + logged.mid(ProbeMemoNoteLines));
  EXPECT_EQ(panel().MemoProbe->document()->availableUndoSteps(), 0)
      << "no undo history builds up behind the log";
}

}  // namespace
}  // namespace ui_testing
