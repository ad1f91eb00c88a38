#pragma once

#include <cstdint>

// A short MIDI message packed into one word, lowest byte first: the status (its kind in the
// high nibble, the channel in the low one), then data 1 and data 2. The voices build such
// words and every output reads them the same way.
namespace swarm::midi {

constexpr std::uint32_t NoteOff = 0x80;
constexpr std::uint32_t NoteOn = 0x90;
constexpr std::uint32_t ControlChange = 0xB0;
constexpr std::uint32_t ProgramChange = 0xC0;
constexpr std::uint32_t ChannelPressure = 0xD0;
constexpr std::uint32_t SystemMessage = 0xF0;

// The release velocity of a key let go by a sender that has none of its own: a receiver that
// shapes its release by velocity plays its ordinary release.
constexpr int ReleaseVelocity = 64;

// Controllers that end the notes held on their channel.
constexpr int AllSoundOff = 120;
constexpr int AllNotesOff = 123;  // 124 to 127 change the mode and end the notes too

constexpr std::uint32_t kindOf(std::uint32_t word) { return word & 0xF0; }
constexpr int channelOf(std::uint32_t word) { return static_cast<int>(word & 0x0F); }
constexpr int data1Of(std::uint32_t word) { return static_cast<int>(word >> 8 & 0xFF); }
constexpr int data2Of(std::uint32_t word) { return static_cast<int>(word >> 16 & 0xFF); }

}  // namespace swarm::midi
