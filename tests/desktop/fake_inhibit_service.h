#pragma once

// The desktop's side of keeping the display awake, played on a private bus: either the
// screen-saver service or the desktop portal's Inhibit, each refusing calls that are not
// well formed. It answers from a thread of its own, so that the program under test may wait
// for it on the test's thread, as it would wait for a real desktop.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QVariantMap>
#include <algorithm>
#include <set>

namespace desktop_testing {

enum class Offered { ScreenSaver, Portal, Nothing };

class FakeInhibitService : public QDBusVirtualObject {
 public:
  // What the desktop has seen so far.
  struct Seen {
    int requests = 0;  // calls to Inhibit, answered or not
    int held = 0;
    int mostHeld = 0;
    int refused = 0;  // calls that were not well formed
  };

  // Offers `offered` on `bus` (nothing at all for Nothing). With `answers` false every Inhibit
  // is taken and never answered, as by a hung desktop.
  FakeInhibitService(QDBusConnection bus, Offered offered, bool answers = true)
      : bus_(std::move(bus)), offered_(offered), answers_(answers) {
    if (offered_ == Offered::ScreenSaver) {
      bus_.registerService("org.freedesktop.ScreenSaver");
      bus_.registerVirtualObject("/org/freedesktop/ScreenSaver", this);
    } else if (offered_ == Offered::Portal) {
      bus_.registerService("org.freedesktop.portal.Desktop");
      bus_.registerVirtualObject("/org/freedesktop/portal/desktop", this,
                                 QDBusConnection::SubPath);
    }
    thread_.start();
    moveToThread(&thread_);
  }

  ~FakeInhibitService() override {
    bus_.unregisterObject(offered_ == Offered::Portal ? "/org/freedesktop/portal/desktop"
                                                      : "/org/freedesktop/ScreenSaver",
                          QDBusConnection::UnregisterTree);
    thread_.quit();
    thread_.wait();
  }

  Seen seen() const {
    QMutexLocker lock(&mutex_);
    return seen_;
  }

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    QMutexLocker lock(&mutex_);
    const QString member = message.member();
    if (member == "Inhibit") return inhibit(message, connection);
    if (member == "UnInhibit" && offered_ == Offered::ScreenSaver) {
      const bool known = message.signature() == "u" && held_.erase(message.arguments()[0].toUInt());
      return answer(message, connection, known);
    }
    if (member == "Close" && offered_ == Offered::Portal &&
        message.interface() == "org.freedesktop.portal.Request")
      return answer(message, connection, held_.erase(handleNumber(message.path())) > 0);
    return false;
  }

 private:
  bool inhibit(const QDBusMessage& message, const QDBusConnection& connection) {
    ++seen_.requests;
    if (!answers_) {
      message.setDelayedReply(true);
      return true;
    }
    // The screen saver wants the application's name; the portal, the idle flag among its flags.
    const bool wellFormed =
        offered_ == Offered::ScreenSaver
            ? message.signature() == "ss" && !message.arguments()[0].toString().isEmpty()
            : message.signature() == "sua{sv}" && (message.arguments()[1].toUInt() & 8u) != 0;
    if (!wellFormed) return answer(message, connection, false);
    const uint handle = ++lastHandle_;
    held_.insert(handle);
    seen_.held = static_cast<int>(held_.size());
    seen_.mostHeld = std::max(seen_.mostHeld, seen_.held);
    const QVariant value =
        offered_ == Offered::ScreenSaver
            ? QVariant::fromValue(handle)
            : QVariant::fromValue(QDBusObjectPath(
                  "/org/freedesktop/portal/desktop/request/1_1/t" + QString::number(handle)));
    connection.send(message.createReply(value));
    return true;
  }

  bool answer(const QDBusMessage& message, const QDBusConnection& connection, bool accepted) {
    seen_.held = static_cast<int>(held_.size());
    if (!accepted) ++seen_.refused;
    connection.send(accepted ? message.createReply()
                             : message.createErrorReply(QDBusError::InvalidArgs, "refused"));
    return true;
  }

  static uint handleNumber(const QString& path) {
    const qsizetype at = path.lastIndexOf("/t");
    return at < 0 ? 0 : path.mid(at + 2).toUInt();
  }

  QDBusConnection bus_;
  Offered offered_;
  bool answers_;
  QThread thread_;
  mutable QMutex mutex_;
  Seen seen_;
  std::set<uint> held_;
  uint lastHandle_ = 0;
};

}  // namespace desktop_testing
