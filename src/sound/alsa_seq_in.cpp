#include "sound/alsa_seq_in.h"

#include <poll.h>

#include <QSocketNotifier>
#include <cerrno>
#include <vector>

#include "sound/quiet_alsa.h"

namespace swarm {

AlsaSeqIn::AlsaSeqIn(QObject* parent, const std::string& name) : QObject(parent) {
  quietAlsaErrors();
  if (snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
    sequencer_ = nullptr;  // no sequencer here: nothing to listen to, and nothing to say
    return;
  }
  snd_seq_set_client_name(sequencer_, name.c_str());
  port_ = snd_seq_create_simple_port(
      sequencer_, name.c_str(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  if (port_ < 0) {
    close();
    return;
  }
  std::vector<pollfd> descriptors(
      static_cast<std::size_t>(snd_seq_poll_descriptors_count(sequencer_, POLLIN)));
  snd_seq_poll_descriptors(sequencer_, descriptors.data(),
                           static_cast<unsigned>(descriptors.size()), POLLIN);
  for (const pollfd& descriptor : descriptors) {
    auto* notifier = new QSocketNotifier(descriptor.fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &AlsaSeqIn::readWaitingEvents);
  }
}

AlsaSeqIn::~AlsaSeqIn() { close(); }

void AlsaSeqIn::close() {
  if (!sequencer_) return;
  snd_seq_close(sequencer_);  // takes the port with it
  sequencer_ = nullptr;
  port_ = -1;
}

std::optional<AlsaSeqIn::Address> AlsaSeqIn::address() const {
  if (!sequencer_) return std::nullopt;
  return Address{snd_seq_client_id(sequencer_), port_};
}

// Everything waiting is read before anything is handed on, so that a handler that enters the
// run loop leaves nothing half read; this may then run again from inside that loop, and takes
// the events still waiting from the same queue.
void AlsaSeqIn::readWaitingEvents() {
  std::vector<ControlEvent> read;
  while (sequencer_) {
    snd_seq_event_t* event = nullptr;
    const int result = snd_seq_event_input(sequencer_, &event);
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
