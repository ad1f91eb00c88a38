#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace desktop {

// Turns SIGTERM and SIGINT (a session logging out, `kill`, Ctrl+C in a terminal) into a call
// of `quit` from the event loop, so that the program ends the way its own close commands end
// it instead of being cut off. The handler only writes a byte to a pipe, the one thing a
// signal handler may safely do; `quit` runs where any slot runs. One instance at a time; when
// it is destroyed the signals are handled as they were before.
class QuitSignals : public QObject {
 public:
  explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
  ~QuitSignals() override;
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  void takeSignals();

  std::function<void()> quit_;
  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  struct sigaction formerTerm_ = {};
  struct sigaction formerInt_ = {};
};

}  // namespace desktop
