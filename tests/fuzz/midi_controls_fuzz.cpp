// Any bytes as a file of kept MIDI controls. The reader never crashes or hangs; what it refuses
// it names in one short readable line; what it accepts binds real controllers to the panel's
// sliders and groups, each once, and written by the program and read again it is the same.

#include <cstdint>
#include <set>
#include <variant>

#include <QList>
#include <QString>

#include "fuzz_check.h"
#include "ui/live/midi_bindings_file.h"

using fuzzing::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto read = readMidiBindingsText(bytes);
  if (const QString* problem = std::get_if<QString>(&read)) {
    expect(fuzzing::isOneReadableLine(*problem, 200), "a refusal is one short readable line",
           *problem);
    return 0;
  }
  const auto& bindings = std::get<std::vector<MidiBinding>>(read);
  std::set<MidiController> controllers;
  std::set<std::string> keys;
  for (const MidiBinding& b : bindings) {
    expect(b.controller.channel >= 1 && b.controller.channel <= 16, "a channel is 1 to 16");
    expect(b.controller.number >= 0 && b.controller.number <= 127, "a controller is 0 to 127");
    expect(isLearnableSetting(b.key), "a binding moves a slider or a group",
           QString::fromStdString(b.key));
    expect(controllers.insert(b.controller).second && keys.insert(b.key).second,
           "each controller and each setting is bound once");
  }
  const auto again = readMidiBindingsText(midiBindingsText(bindings));
  expect(std::holds_alternative<std::vector<MidiBinding>>(again) &&
             std::get<std::vector<MidiBinding>>(again) == bindings,
         "written and read again, the bindings are the same");
  return 0;
}
