#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <variant>
#include <vector>

#include "remote/osc_listener.h"
#include "remote/remote_commands.h"
#include "ui/remote/measures_feed.h"

// The panel played from other programs over OSC. Messages arrive on the listener's thread and
// are done here, on the window's, as the user's own clicks would be; the answers, every change
// of a setting and the swarm's motion go back from here to whoever asked for them.
class RemoteControl : public QObject {
 public:
  // Listens on `host` at `port` (0: a port the system chooses); or the line that says why not.
  static std::variant<RemoteControl*, QString> listen(remote::RemoteCommands& commands,
                                                      const QString& host, int port,
                                                      QObject* parent);

  int port() const { return listener_->port(); }
  // One voiced note, to every subscriber.
  void noteSounded(int voice, int note, int velocity);

  // What the measures' pace is timed by; the steady clock unless a test sets its own.
  void setMeasuresClock(MeasuresFeed::Clock clock) { measuresFeed_.setClock(std::move(clock)); }

  // The panel's settings as remote controllers see them.
  static std::vector<remote::RemoteSetting> remoteSettings();

  // Between two takes of what has arrived at least this long passes: a setting changed many
  // times meanwhile is applied once, with its last value, and a flood leaves the swarm its time.
  static constexpr int FrameMs = 16;

 private:
  RemoteControl(remote::RemoteCommands& commands, QObject* parent);
  void takeSoon();
  void takeArrived();
  void apply(const remote::Received& received);
  void applySetting(const remote::SetSetting& set);
  void subscribe(const remote::Subscription& subscription, const remote::Peer& from);
  void reply(const remote::Peer& to, const remote::OscMessage& message) const;
  void toSubscribers(const remote::OscMessage& message) const;
  remote::OscMessage valueMessage(std::size_t row) const;
  void frame();
  void sendChangedSettings();
  void sendSwarmMotion();
  void sendMeasures();

  remote::RemoteCommands& commands_;
  std::unique_ptr<remote::OscListener> listener_;
  std::vector<remote::Peer> subscribers_;
  std::vector<int> lastSent_;  // each setting's value as subscribers last heard it
  MeasuresFeed measuresFeed_;
  QTimer frameTimer_;
  QTimer takeLater_;
  QElapsedTimer sinceTake_;
  QElapsedTimer sinceSwarm_;
  bool taking_ = false;
  bool arrivedWhileTaking_ = false;
};

// The lines of --osc-list: the whole address space with this panel's ranges.
QStringList oscAddressList();
