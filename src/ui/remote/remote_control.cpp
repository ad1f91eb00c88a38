#include "ui/remote/remote_control.h"

#include <QWidget>
#include <algorithm>
#include <type_traits>
#include <utility>

#include "sim/run_state.h"
#include "sim/swarm_motion.h"
#include "sim/world.h"
#include "settings/settings_model.h"

using remote::OscArgument;
using remote::OscMessage;

namespace {

// A subscriber costs a message for every change and every frame: a handful serve a rig, and
// strangers' packets cannot make the program send to many.
constexpr std::size_t MostSubscribers = 16;
// At most 60 swarm messages a second: the frame timer's tick is never shorter than this.
constexpr qint64 SwarmIntervalNs = 1'000'000'000 / 60;
constexpr int SwarmIntervalMs = 1000 / 60 + 1;

// "Obstacle 2, top": the caption, which of the three, and which of its values.
std::string meaningOf(const settings::SettingRow& s) {
  std::string meaning(s.caption);
  if (s.section == "sliders" || s.section == "groups") return meaning;
  if (s.section.starts_with("obstacle_")) meaning.append(" ").append(s.section.substr(9));
  meaning.append(", ").append(s.name);
  if (s.section == "colour") meaning += " as 0xRRGGBB";
  return meaning;
}

}  // namespace

std::vector<remote::RemoteSetting> RemoteControl::remoteSettings() {
  std::vector<remote::RemoteSetting> described;
  for (const settings::SettingRow& s : settings::settingRows())
    described.push_back({s.key(), s.range.min, s.range.max, meaningOf(s)});
  return described;
}

QStringList oscAddressList() {
  QStringList lines;
  for (const std::string& line : remote::addressList(RemoteControl::remoteSettings()))
    lines << QString::fromStdString(line);
  return lines;
}

RemoteControl::RemoteControl(remote::RemoteCommands& commands,
                             QObject* parent)
    : QObject(parent), commands_(commands) {
  frameTimer_.setTimerType(Qt::PreciseTimer);
  frameTimer_.setInterval(SwarmIntervalMs);
  connect(&frameTimer_, &QTimer::timeout, this, &RemoteControl::frame);
  takeLater_.setSingleShot(true);
  takeLater_.setTimerType(Qt::PreciseTimer);
  connect(&takeLater_, &QTimer::timeout, this, &RemoteControl::takeArrived);
}

std::variant<RemoteControl*, QString> RemoteControl::listen(remote::RemoteCommands& commands,
                                                            const QString& host, int port,
                                                            QObject* parent) {
  auto* control = new RemoteControl(commands, parent);
  auto listener = remote::OscListener::open(
      host.toStdString(), port, remote::RemoteDispatcher(remoteSettings()), [control] {
        QMetaObject::invokeMethod(control, &RemoteControl::takeSoon, Qt::QueuedConnection);
      });
  if (auto* reason = std::get_if<std::string>(&listener)) {
    delete control;
    return QString::fromStdString(*reason);
  }
  control->listener_ = std::move(std::get<std::unique_ptr<remote::OscListener>>(listener));
  control->sinceTake_.start();
  control->sinceSwarm_.start();
  return control;
}

// A handler that pumps the window's events (a new population is drawn agent by agent) may let
// this run again inside a take: what arrived meanwhile waits for that take to end, so that an
// older value is never applied after a newer one.
void RemoteControl::takeSoon() {
  if (taking_) {
    arrivedWhileTaking_ = true;
    return;
  }
  const qint64 since = sinceTake_.elapsed();
  if (since >= FrameMs) {
    takeArrived();
  } else if (!takeLater_.isActive()) {
    takeLater_.start(int(FrameMs - since));
  }
}

void RemoteControl::takeArrived() {
  taking_ = true;
  sinceTake_.restart();
  for (const remote::Received& received : listener_->take()) apply(received);
  taking_ = false;
  if (std::exchange(arrivedWhileTaking_, false)) takeSoon();
}

void RemoteControl::apply(const remote::Received& received) {
  std::visit(
      [&](const auto& action) {
        using Action = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<Action, remote::SetSetting>) {
          applySetting(action);
        } else if constexpr (std::is_same_v<Action, remote::QuerySetting>) {
          reply(received.from, valueMessage(action.row));
        } else if constexpr (std::is_same_v<Action, remote::CommandCall>) {
          if (auto error = remote::runCommand(action, commands_))
            reply(received.from, {"/vantrell/error", {OscArgument::text(*error)}});
        } else if constexpr (std::is_same_v<Action, remote::Subscription>) {
          subscribe(action, received.from);
        } else {
          reply(received.from, {"/vantrell/error", {OscArgument::text(action.text)}});
        }
      },
      received.action);
}

// The Timers group enters the run loop at every change, which returns only when the swarm
// stops: it is set after the rest of what arrived.
void RemoteControl::applySetting(const remote::SetSetting& set) {
  const settings::SettingRow& row = settings::settingRows()[set.row];
  if (!row.isTimers()) {
    settings::model().set(row, set.value);
    return;
  }
  QMetaObject::invokeMethod(
      this, [&row, value = set.value] { settings::model().set(row, value); },
      Qt::QueuedConnection);
}

// Changes from before a subscription are told to those already listening, so that the newcomer
// hears only what changes after it.
void RemoteControl::subscribe(const remote::Subscription& subscription, const remote::Peer& from) {
  const remote::Peer peer = subscription.port ? from.atPort(*subscription.port) : from;
  const auto found = std::find(subscribers_.begin(), subscribers_.end(), peer);
  if (!subscription.add) {
    if (found != subscribers_.end()) subscribers_.erase(found);
    if (subscribers_.empty()) frameTimer_.stop();
    return;
  }
  if (found != subscribers_.end()) return;
  if (subscribers_.size() == MostSubscribers) {
    reply(from, {"/vantrell/error",
                 {OscArgument::text("/vantrell/subscribe: already " +
                                    std::to_string(MostSubscribers) + " subscribers")}});
    return;
  }
  if (subscribers_.empty()) {
    lastSent_.clear();
    for (const settings::SettingRow& s : settings::settingRows())
      lastSent_.push_back(settings::model().value(s));
    frameTimer_.start();
  } else {
    sendChangedSettings();
  }
  subscribers_.push_back(peer);
}

void RemoteControl::reply(const remote::Peer& to, const OscMessage& message) const {
  listener_->send(to, message);
}

void RemoteControl::toSubscribers(const OscMessage& message) const {
  for (const remote::Peer& peer : subscribers_) reply(peer, message);
}

OscMessage RemoteControl::valueMessage(std::size_t row) const {
  return {listener_->dispatcher().address(row),
          {OscArgument::integer(settings::model().value(row))}};
}

void RemoteControl::noteSounded(int voice, int note, int velocity) {
  if (subscribers_.empty()) return;
  toSubscribers({"/vantrell/note", {OscArgument::integer(voice), OscArgument::integer(note),
                                    OscArgument::integer(velocity)}});
}

// The measures go first: a subscriber that hears a change of a setting has heard the measures
// of the same frame.
void RemoteControl::frame() {
  sendMeasures();
  sendChangedSettings();
  sendSwarmMotion();
}

// Whatever changed a setting (the panel, drift, a scene, a remote controller, a MIDI knob), it
// shows on the panel: comparing the panel at each frame catches every source alike, including
// the colour, the obstacles and the voiced agents that no control signals.
void RemoteControl::sendChangedSettings() {
  const auto table = settings::settingRows();
  for (std::size_t row = 0; row < table.size(); ++row) {
    const int value = settings::model().value(table[row]);
    if (value == lastSent_[row]) continue;
    lastSent_[row] = value;
    toSubscribers(valueMessage(row));
  }
}

void RemoteControl::sendSwarmMotion() {
  if (!swarm::swarmRunning() || sinceSwarm_.nsecsElapsed() < SwarmIntervalNs) return;
  sinceSwarm_.restart();
  const swarm::SwarmMotion m = swarm::swarmMotion(swarm::world);
  toSubscribers({"/vantrell/swarm",
                 {OscArgument::real(float(m.centreX)), OscArgument::real(float(m.centreY)),
                  OscArgument::real(float(m.polarisation)), OscArgument::real(float(m.meanSpeed))}});
}

// Also while the swarm stands still, so that a new subscriber, or one that has just reset the
// swarm, hears where it stands.
void RemoteControl::sendMeasures() {
  if (auto message = measuresFeed_.due(swarm::world, settings::model().value("space")))
    toSubscribers(*message);
}
