#include "desktop/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>

namespace desktop {

namespace {

volatile std::sig_atomic_t signalWriteEnd = -1;

void noteSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a request that the event loop has yet to read.
  [[maybe_unused]] const ssize_t written = write(signalWriteEnd, &byte, 1);
  errno = savedErrno;
}

void handle(int signal, struct sigaction* former) {
  struct sigaction action = {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, former);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
  if (signalWriteEnd != -1) throw std::logic_error("the quit signals are already taken");
  // Without a pipe the signals keep their default action, which still ends the program.
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  signalWriteEnd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::takeSignals);
  handle(SIGTERM, &formerTerm_);
  handle(SIGINT, &formerInt_);
}

QuitSignals::~QuitSignals() {
  if (!notifier_) return;
  sigaction(SIGTERM, &formerTerm_, nullptr);
  sigaction(SIGINT, &formerInt_, nullptr);
  signalWriteEnd = -1;
  delete notifier_;
  close(pipe_[0]);
  close(pipe_[1]);
}

// Signals that came close together are one request to quit.
void QuitSignals::takeSignals() {
  char bytes[64];
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  quit_();
}

}  // namespace desktop
