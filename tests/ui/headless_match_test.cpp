// The window and vantrell-measure, given the same seed, size, settings file and choices, move
// the same swarm: after the same steps every live agent's position and velocity agree to the bit.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "headless/headless_test_files.h"
#include "sim/step.h"
#include "sim/world.h"
#include "ui/main_window.h"
#include "ui/window_start.h"

namespace ui_testing {
namespace {

constexpr std::uint32_t Seed = 20261218;
constexpr int Steps = 300;

class HeadlessMatch : public FormTest {
 protected:
  desktop::StartOptions startOptions() const override {
    desktop::StartOptions start;
    start.seed = Seed;
    start.windowSize = QSize(1000, 700);
    return start;
  }
};

QProcessEnvironment withoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  return environment;
}

// The program's one run, to its end; its standard error when it failed, or nothing.
QString runMeasure(const QStringList& arguments) {
  QProcess measure;
  measure.setProcessEnvironment(withoutDisplay());
  measure.start(QStringLiteral(VANTRELL_MEASURE), arguments);
  if (!measure.waitForFinished(-1)) return "did not run: " + measure.errorString();
  if (measure.exitStatus() != QProcess::NormalExit || measure.exitCode() != 0)
    return QString::fromLocal8Bit(measure.readAllStandardError());
  return {};
}

std::string exact(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

TEST_F(HeadlessMatch, TheRunWithNoWindowMovesTheWindowsSwarmBitForBit) {
  QTemporaryDir folder;
  const QString settingsFile = folder.filePath("small.ini");
  headless_testing::writeSettings(
      settingsFile, {{"sight_radius", 57}, {"variation", 20}, {"independence", 500}, {"space", 0}});
  // As the window starts from --settings FILE --rule 2 --population 300.
  desktop::StartOptions start = startOptions();
  start.settingsFile = settingsFile;
  start.panel.rule = 2;
  start.panel.population = 300;
  const std::optional<QString> problem = applyStartSettings(*Form1, start);
  ASSERT_FALSE(problem.has_value()) << problem->toStdString();
  ASSERT_EQ(swarm::world.sightRadius, 57);
  const swarm::Agent firstAtStart = swarm::world.agents[0];

  // Run as Run does, with each turn of the loop counted where the window pumps its messages:
  // its timers are held, so the pumping between agents has nothing to run.
  int turns = 0;
  swarm::runLoopWith([&turns] { return turns++ < Steps; });
  ASSERT_NE(swarm::world.agents[0].x, firstAtStart.x) << "the steps moved nothing";

  const QString trajectories = folder.filePath("t.csv");
  const QString failure = runMeasure(
      {"--seed", QString::number(Seed), "--size",
       QStringLiteral("%1x%2").arg(swarm::world.worldWidth).arg(swarm::world.worldHeight),
       "--settings", settingsFile, "--rule", "2", "--population", "300", "--steps",
       QString::number(Steps), "--every", QString::number(Steps), "--out",
       folder.filePath("m.csv"), "--trajectories", trajectories});
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

  const std::vector<QStringList> rows = headless_testing::csvRows(trajectories);
  ASSERT_EQ(rows.size(), 1u + swarm::world.population);
  for (int i = 0; i < swarm::world.population; ++i) {
    const QStringList& row = rows[1 + i];
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row[0].toInt(), Steps);
    ASSERT_EQ(row[1].toInt(), i);
    const swarm::Agent& agent = swarm::world.agents[i];
    const long double window[] = {agent.x, agent.y, agent.dx, agent.dy};
    for (int column = 0; column < 4; ++column) {
      const long double headless = std::strtold(row[2 + column].toUtf8().constData(), nullptr);
      EXPECT_EQ(headless, window[column])
          << "agent " << i << " column " << column << ": " << exact(headless) << " without a window, "
          << exact(window[column]) << " in the window";
    }
  }
}

}  // namespace
}  // namespace ui_testing
