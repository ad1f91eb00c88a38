#pragma once

#include <alsa/asoundlib.h>

#include <optional>
#include <string>

namespace swarm {

// One ALSA sequencer client with one port, which other programs subscribe to (the voices) or
// connect to (a controller). On a machine without a sequencer (no /dev/snd/seq) it stays
// closed: nothing is opened and nothing is said.
class SequencerPort {
 public:
  enum class Direction { Input, Output };
  struct Address {
    int client;
    int port;
  };

  SequencerPort() = default;
  ~SequencerPort() { close(); }
  SequencerPort(const SequencerPort&) = delete;
  SequencerPort& operator=(const SequencerPort&) = delete;

  // Opens the client, named `clientName`, with a port named `portName` that others read from
  // (Output) or write to (Input). Stays closed where either cannot be made.
  void open(Direction direction, const std::string& clientName, const std::string& portName);
  void close();

  bool isOpen() const { return sequencer_ != nullptr; }
  snd_seq_t* sequencer() const { return sequencer_; }
  int port() const { return port_; }
  // Where the port is, while it is open.
  std::optional<Address> address() const;

 private:
  snd_seq_t* sequencer_ = nullptr;
  int port_ = -1;
};

}  // namespace swarm
