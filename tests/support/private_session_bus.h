#pragma once

// A session bus of the test's own: a dbus-daemon started for the test, with a configuration
// that offers no services of its own (nothing is started on demand), so the test decides
// which desktop services exist. Ended with the object.

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace desktop_testing {

class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    const QString config = folder_.filePath("bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(folder_.path())
                   .toUtf8());
    file.close();
    daemon_.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
    // The address is the daemon's first line; a loaded machine may take a while to print it.
    const QDeadlineTimer limit(30000);
    while (!daemon_.canReadLine() && !limit.hasExpired() &&
           daemon_.state() != QProcess::NotRunning)
      daemon_.waitForReadyRead(100);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }

  ~PrivateSessionBus() {
    for (const QString& name : connections_) QDBusConnection::disconnectFromBus(name);
    daemon_.kill();
    daemon_.waitForFinished(30000);
  }

  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool started() const { return !address_.isEmpty(); }
  QString error() const { return daemon_.errorString(); }

  // A connection of its own to this bus, under a name unique in the process.
  QDBusConnection connect(const QString& name) {
    const QString unique = name + QString::number(reinterpret_cast<quintptr>(this));
    connections_ << unique;
    return QDBusConnection::connectToBus(address_, unique);
  }

 private:
  QTemporaryDir folder_;
  QProcess daemon_;
  QString address_;
  QStringList connections_;
};

}  // namespace desktop_testing
