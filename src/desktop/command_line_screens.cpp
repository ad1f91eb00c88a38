/*
 * Reduces the toolkit's screens to plain name-and-geometry records, so that printing a monitor and
 * choosing one by name work on values alone.
 */
#include "desktop/command_line_screens.h"

#include <QScreen>
#include <QStringList>

namespace desktop {

QList<ScreenInfo> describeScreens(const QList<QScreen*>& screens) {
  QList<ScreenInfo> described;
  for (const QScreen* screen : screens) described.append({screen->name(), screen->geometry()});
  return described;
}

QString screenLine(const ScreenInfo& screen) {
  const QRect& g = screen.geometry;
  // A negative offset brings its own minus sign, so a plus is added only from zero up: x -1920 and
  // y 0 end the line with "-1920+0".
  return QStringLiteral("%1 %2x%3%4%5%6%7")
      .arg(screen.name)
      .arg(g.width())
      .arg(g.height())
      .arg(g.x() < 0 ? "" : "+")
      .arg(g.x())
      .arg(g.y() < 0 ? "" : "+")
      .arg(g.y());
}

ScreenChoice chooseScreen(const QString& name, const QList<ScreenInfo>& screens) {
  QStringList names;
  for (qsizetype i = 0; i < screens.size(); ++i) {
    // The match is exact, case included, and the first of equal names wins.
    if (screens[i].name == name) return {static_cast<int>(i), {}};
    names << screens[i].name;
  }
  const QString known = names.isEmpty() ? QStringLiteral("none")
                                        : names.join(QStringLiteral(", "));
  return {-1, QStringLiteral("No monitor is named '%1'; the monitors are: %2.").arg(name, known)};
}

}  // namespace desktop
