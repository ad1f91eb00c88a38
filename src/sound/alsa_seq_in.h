#pragma once

#include <alsa/asoundlib.h>

#include <QObject>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "sound/control_event.h"
#include "sound/sequencer_port.h"

class QSocketNotifier;

namespace swarm {

// The port a MIDI controller is connected to with the desktop's patchbay or `aconnect`: an
// ALSA sequencer client of its own ("Vantrell Control", so that `aconnect` can name it apart
// from the voices' "Vantrell") with one input port. Events are read on the window's thread when
// the sequencer says some are waiting, and handed on one by one. On a machine without a
// sequencer (no /dev/snd/seq) nothing is opened and nothing is said.
class AlsaSeqIn : public QObject {
 public:
  using Address = SequencerPort::Address;

  explicit AlsaSeqIn(QObject* parent = nullptr, const std::string& name = "Vantrell Control");
  ~AlsaSeqIn() override;
  AlsaSeqIn(const AlsaSeqIn&) = delete;
  AlsaSeqIn& operator=(const AlsaSeqIn&) = delete;

  bool isOpen() const { return port_.isOpen(); }
  std::optional<Address> address() const;

  // Runs for each event, in the order they came, but for a controller's values overtaken by a
  // later one of the same read. It may enter the run loop: events that come meanwhile are
  // handed on from inside it.
  std::function<void(const ControlEvent&)> onEvent;

 private:
  void readWaitingEvents();

  SequencerPort port_;
  std::deque<ControlEvent> waiting_;
};

}  // namespace swarm
