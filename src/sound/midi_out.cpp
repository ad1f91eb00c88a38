#include "sound/midi_out.h"

namespace swarm {
namespace {

class SilentMidiOut : public MidiOut {
 public:
  void open(int) override {}
  void shortMessage(std::uint32_t) override {}
  void close() override {}
};

}  // namespace

std::unique_ptr<MidiOut> makeSystemMidiOut() { return std::make_unique<SilentMidiOut>(); }

}  // namespace swarm
