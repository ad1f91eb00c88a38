/*
 * Works as a small state machine over asynchronous D-Bus calls. setWanted() records the wish, and
 * settle() sends an Inhibit or releases the held one to match it. The answer to an Inhibit reaches
 * requestAnswered(), which stores the hold, turns to the second service or gives up; settle() then
 * runs again, since the wish may have changed meanwhile. Each call's watcher stays in inFlight_
 * until it is forgotten.
 */
#include "desktop/screen_saver.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace desktop {
namespace {

const QString Reason = QStringLiteral("The swarm is running");

// The portal's flag for "the session must not go idle".
constexpr uint PortalIdleFlag = 8;

QDBusMessage inhibitMessage(bool portal) {
  if (portal) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Inhibit", "Inhibit");
    call << QString() << PortalIdleFlag << QVariantMap{{"reason", Reason}};
    return call;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                     "org.freedesktop.ScreenSaver", "Inhibit");
  const QString application = QCoreApplication::applicationName();
  call << (application.isEmpty() ? QStringLiteral("vantrell") : application) << Reason;
  return call;
}

void toStandardError(const QString& line) {
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus, Report report, int replyTimeoutMs)
    : bus_(std::move(bus)),
      report_(report ? std::move(report) : Report(toStandardError)),
      replyTimeoutMs_(replyTimeoutMs) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
  // Cleared first, so that a failed answer taken below does not start a request to the portal.
  wanted_ = false;
  // The answers are taken here, in order, rather than from the watchers' signals.
  for (QDBusPendingCallWatcher* watcher : inFlight_) watcher->disconnect(this);
  // An Inhibit under way may still succeed, and only its answer holds the cookie or path that
  // release() needs.
  if (request_) {
    request_->waitForFinished();
    requestAnswered();
  }
  if (held_) release();
  for (QDBusPendingCallWatcher* watcher : inFlight_) watcher->waitForFinished();
}

void ScreenSaverInhibitor::setWanted(bool keepAwake) {
  // Only a change from off to on gives the services another try; repeating the wish does not ask
  // again after both have failed.
  if (keepAwake && !wanted_) missingThisRun_ = false;
  wanted_ = keepAwake;
  settle();
}

// Brings what is held in line with what is wanted, unless an answer is awaited first.
void ScreenSaverInhibitor::settle() {
  // A wish withdrawn now is not lost: the answer stores the hold, and the settle() after it
  // releases it.
  if (request_) return;
  if (wanted_ && !held_ && !missingThisRun_) request(Service::ScreenSaver);
  if (!wanted_ && held_) release();
}

void ScreenSaverInhibitor::request(Service service) {
  requested_ = service;
  // A service that stays silent past the timeout counts as an error, and so leads to the fallback
  // as a missing one does.
  request_ = watch(bus_.asyncCall(inhibitMessage(service == Service::Portal), replyTimeoutMs_));
  connect(request_, &QDBusPendingCallWatcher::finished, this, [this] {
    requestAnswered();
    settle();
  });
}

void ScreenSaverInhibitor::requestAnswered() {
  // Emptied before anything else, because the fallback below stores its own watcher in request_.
  QDBusPendingCallWatcher* const answer = std::exchange(request_, nullptr);
  // This only schedules the deletion, so the answer can still be read below.
  forget(answer);
  if (!answer->isError()) {
    Hold hold{requested_, 0, {}};
    if (requested_ == Service::ScreenSaver)
      hold.cookie = QDBusPendingReply<uint>(*answer).value();
    else
      hold.request = QDBusPendingReply<QDBusObjectPath>(*answer).value();
    held_ = hold;
    return;
  }
  // If the wish has gone by now, the portal is not asked and nothing is marked missing, so the
  // next wish starts again with the first service.
  if (requested_ == Service::ScreenSaver && wanted_) return request(Service::Portal);
  if (requested_ == Service::Portal) {
    // Keeps the settle() that follows from asking again at once. toldMissing_ is not reset, so
    // later failures stay silent.
    missingThisRun_ = true;
    if (!toldMissing_) {
      toldMissing_ = true;
      report_(QStringLiteral(
          "%1: the desktop offers no screen-saver interface on the session bus (%2); the "
          "screen may blank while the swarm runs.")
                  .arg(QCoreApplication::applicationName().toLower(), answer->error().name()));
    }
  }
}

void ScreenSaverInhibitor::release() {
  const Hold hold = *held_;
  // The hold is given up before the call is answered, and a failed release is not repeated.
  held_.reset();
  // The first service ends an inhibition by its cookie; the portal ends it when the request object
  // it returned is closed.
  QDBusMessage call =
      hold.service == Service::ScreenSaver
          ? QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver",
                                           "/org/freedesktop/ScreenSaver",
                                           "org.freedesktop.ScreenSaver", "UnInhibit")
          : QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", hold.request.path(),
                                           "org.freedesktop.portal.Request", "Close");
  if (hold.service == Service::ScreenSaver) call << hold.cookie;
  QDBusPendingCallWatcher* watcher = watch(bus_.asyncCall(call, replyTimeoutMs_));
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this](QDBusPendingCallWatcher* answered) { forget(answered); });
}

QDBusPendingCallWatcher* ScreenSaverInhibitor::watch(const QDBusPendingCall& call) {
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  inFlight_.push_back(watcher);
  return watcher;
}

// Runs from the watcher's own finished signal too, where deleting it directly would destroy the
// sender while it is still emitting.
void ScreenSaverInhibitor::forget(QDBusPendingCallWatcher* watcher) {
  inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), watcher), inFlight_.end());
  watcher->deleteLater();
}

}  // namespace desktop
