#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QScreen;

// The monitors that --screen and --list-screens speak of. Kept apart from the parse, since
// only the application object knows the monitors.
namespace desktop {

struct ScreenInfo {
  QString name;
  QRect geometry;
};

QList<ScreenInfo> describeScreens(const QList<QScreen*>& screens);

// "NAME WIDTHxHEIGHT+X+Y", the geometry as X11 programs write it.
QString screenLine(const ScreenInfo& screen);

// Which of `screens` the name chooses: its index, or -1 with the error line (naming the
// monitors that exist) when there is none of that name.
struct ScreenChoice {
  int index = -1;
  QString error;
};
ScreenChoice chooseScreen(const QString& name, const QList<ScreenInfo>& screens);

}  // namespace desktop
