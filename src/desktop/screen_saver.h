#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QDBusPendingCallWatcher;

// Keeps the display awake while the program wants it, by asking the desktop on the session bus:
// org.freedesktop.ScreenSaver first, the desktop portal's Inhibit (idle) where that service is
// missing. Every call is asynchronous, so a slow or hung bus never holds up the caller, and at
// most one inhibition is held at any moment: a wish that changes while a request is under way
// is settled when its answer comes. Where neither service answers, that is said once and the
// program runs on; a stopped program leaves the screen saver alone.
namespace desktop {

class ScreenSaverInhibitor : public QObject {
 public:
  using Report = std::function<void(const QString& line)>;

  // `report` is told, once, that the desktop offers no way to keep the display awake;
  // by default it goes to standard error. No call waits longer than `replyTimeoutMs`.
  explicit ScreenSaverInhibitor(QDBusConnection bus, Report report = {},
                                int replyTimeoutMs = 2000);
  // Releases what is held, waiting for the bus no longer than the reply timeout.
  ~ScreenSaverInhibitor() override;

  void setWanted(bool keepAwake);

  // Whether an answer from the bus is still awaited.
  bool busy() const { return !inFlight_.empty(); }

 private:
  enum class Service { ScreenSaver, Portal };
  struct Hold {
    Service service;
    uint cookie = 0;             // ScreenSaver
    QDBusObjectPath request;     // Portal
  };

  void settle();
  void request(Service service);
  void requestAnswered();
  void release();
  QDBusPendingCallWatcher* watch(const QDBusPendingCall& call);
  void forget(QDBusPendingCallWatcher* watcher);

  QDBusConnection bus_;
  Report report_;
  int replyTimeoutMs_;
  bool wanted_ = false;
  QDBusPendingCallWatcher* request_ = nullptr;  // the Inhibit under way, if any
  Service requested_ = Service::ScreenSaver;
  bool missingThisRun_ = false;  // both services failed since the wish last came on
  bool toldMissing_ = false;
  std::optional<Hold> held_;
  std::vector<QDBusPendingCallWatcher*> inFlight_;
};

}  // namespace desktop
