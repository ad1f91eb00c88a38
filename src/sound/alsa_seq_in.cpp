#include "sound/alsa_seq_in.h"

#include <poll.h>

#include <QSocketNotifier>
#include <cerrno>
#include <vector>


namespace swarm {

AlsaSeqIn::AlsaSeqIn(QObject* parent, const std::string& name) : QObject(parent) {
  port_.open(SequencerPort::Direction::Input, name, name);
  if (!port_.isOpen()) return;  // no sequencer here: nothing to listen to, and nothing to say
  snd_seq_t* sequencer = port_.sequencer();
  std::vector<pollfd> descriptors(
      static_cast<std::size_t>(snd_seq_poll_descriptors_count(sequencer, POLLIN)));
  snd_seq_poll_descriptors(sequencer, descriptors.data(),
                           static_cast<unsigned>(descriptors.size()), POLLIN);
  for (const pollfd& descriptor : descriptors) {
    auto* notifier = new QSocketNotifier(descriptor.fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &AlsaSeqIn::readWaitingEvents);
  }
}

AlsaSeqIn::~AlsaSeqIn() = default;

std::optional<AlsaSeqIn::Address> AlsaSeqIn::address() const { return port_.address(); }

// Everything waiting is read before anything is handed on, so that a handler that enters the
// run loop leaves nothing half read; this may then run again from inside that loop, and takes
// the events still waiting from the same queue.
void AlsaSeqIn::readWaitingEvents() {
  std::vector<ControlEvent> read;
  while (port_.isOpen()) {
    snd_seq_event_t* event = nullptr;
    const int result = snd_seq_event_input(port_.sequencer(), &event);
    if (result == -ENOSPC) continue;  // the sequencer dropped events it had no room for
    if (result < 0 || !event) break;  // nothing more waiting
    if (const auto control = controlEventOf(*event)) read.push_back(*control);
  }
  for (const ControlEvent& event : latestOfEachController(read)) waiting_.push_back(event);
  while (!waiting_.empty()) {
    const ControlEvent next = waiting_.front();
    waiting_.pop_front();
    if (onEvent) onEvent(next);
  }
}

}  // namespace swarm
