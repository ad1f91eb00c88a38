/*
 * Keeps, as short messages come in, just enough to reproduce what should be sounding, then sends
 * it in one go. add maintains two records, the latest program of each channel and the list of
 * notes not yet ended. A note-on is filed under the program its channel has at that moment, so
 * messages must be added in the order they were sent. replay empties both records.
 */
#include "sound/pending_notes.h"

#include "sound/midi_word.h"

namespace swarm {
namespace {

using namespace midi;

std::uint32_t programChange(int channel, int program) {
  return ProgramChange | static_cast<std::uint32_t>(channel) |
         static_cast<std::uint32_t>(program) << 8;
}

}  // namespace

void PendingNotes::add(std::uint32_t word) {
  const int channel = channelOf(word);
  switch (kindOf(word)) {
    case ProgramChange:
      latestProgram_[channel] = data1Of(word);
      break;
    case NoteOn: {
      const int program = latestProgram_[channel];
      // Erasing before appending leaves one note per channel and program, placed last: notes 50
      // and then 55 under program 10 leave only 55.
      std::erase_if(notes_, [&](const Note& note) {
        return note.channel == channel && note.program == program;
      });
      notes_.push_back({channel, program, word});
      break;
    }
    case NoteOff:  // ends its key on the channel, whichever program struck it
      std::erase_if(notes_, [&](const Note& note) {
        return note.channel == channel && data1Of(note.noteOn) == data1Of(word);
      });
      break;
    case ControlChange:
      if (data1Of(word) == AllNotesOff)
        std::erase_if(notes_, [&](const Note& note) { return note.channel == channel; });
      break;
    default:
      break;  // the voices send nothing else
  }
}

void PendingNotes::replay(const std::function<void(std::uint32_t)>& send) {
  for (const Note& note : notes_) {
    if (note.program != NoProgram) send(programChange(note.channel, note.program));
    send(note.noteOn);
  }
  // The notes above may have left a channel on an older program, and a channel without notes has
  // had none sent yet, so the latest programs go out last.
  for (int channel = 0; channel < static_cast<int>(latestProgram_.size()); ++channel)
    if (latestProgram_[channel] != NoProgram) send(programChange(channel, latestProgram_[channel]));
  notes_.clear();
  latestProgram_.fill(NoProgram);
}

}  // namespace swarm
