#include "sound/midi_file_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "support/midi_file_reader.h"
#include "support/case_name.h"

namespace swarm::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Bytes = std::vector<std::uint8_t>;

// Words as the voices send them, lowest byte first.
constexpr std::uint32_t ProgramChange10 = 0x00640AC0;
constexpr std::uint32_t NoteOn60 = 0x00643C90;
constexpr std::uint32_t NoteOn62 = 0x00643E90;
constexpr std::uint32_t NoteOff60 = 0x00403C80;
constexpr std::uint32_t NoteOn64Channel1 = 0x00644091;
constexpr std::uint32_t AllNotesOff = 0x00007BB0;

const Bytes EmptyRecording = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks
    'M', 'T', 'r', 'k', 0, 0, 0, 11,                          //
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                 // 500000 us a beat
    0x00, 0xFF, 0x2F, 0x00};                                  // end of track

// An event as (tick, status, data 1, data 2), for comparing whole tracks.
using Event = std::tuple<std::uint64_t, int, int, int>;

std::vector<Event> channelEvents(const Bytes& bytes) {
  std::vector<Event> events;
  for (const MidiFileEvent& e : MidiFileReader::read(bytes).events)
    if (e.status != 0xFF) events.emplace_back(e.tick, e.status, e.data1, e.data2);
  return events;
}

TEST(MidiFileWriterTest, AnEmptyRecordingIsATempoAndTheEndOfTheTrack) {
  MidiFileWriter writer(5000);
  EXPECT_EQ(writer.finish(5000), EmptyRecording);
}

TEST(MidiFileWriterTest, AProgramChangeKeepsItsOneDataByte) {
  MidiFileWriter writer(0);
  writer.add(ProgramChange10, 0);
  writer.add(NoteOn60, 0);
  const Bytes file = writer.finish(0);
  const Bytes events(file.begin() + 29, file.end() - 4);  // after the tempo, before the end
  EXPECT_THAT(events, ElementsAre(0x00, 0xC0, 0x0A,         //
                                  0x00, 0x90, 0x3C, 0x64,   //
                                  0x00, 0x80, 0x3C, 0x40));  // closed at the end
}

struct DeltaCase {
  std::int64_t afterMs;
  Bytes delta;
};

void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.afterMs << " ms after the start"; }

class MidiFileDeltaTest : public ::testing::TestWithParam<DeltaCase> {};

// The delta before the first event is the time since the recording began, in the fewest
// seven-bit groups.
TEST_P(MidiFileDeltaTest, TheDeltaIsTheTimeSinceTheStartInVariableLength) {
  constexpr std::int64_t start = 7000;
  MidiFileWriter writer(start);
  writer.add(ProgramChange10, start + GetParam().afterMs);
  const Bytes file = writer.finish(start + GetParam().afterMs);
  Bytes expected(file.begin(), file.begin() + 29);
  expected.insert(expected.end(), GetParam().delta.begin(), GetParam().delta.end());
  expected.insert(expected.end(), {0xC0, 0x0A, 0x00, 0xFF, 0x2F, 0x00});
  EXPECT_EQ(file, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, MidiFileDeltaTest,
    ::testing::Values(DeltaCase{0, {0x00}}, DeltaCase{133, {0x7F}},    // 127 ticks
                      DeltaCase{134, {0x81, 0x00}},                    // 128
                      DeltaCase{500, {0x83, 0x60}},                    // one beat, 480
                      DeltaCase{17066, {0xFF, 0x7F}},                  // 16383
                      DeltaCase{17067, {0x81, 0x80, 0x00}},            // 16384
                      DeltaCase{3600000, {0x81, 0xD2, 0xF8, 0x00}}),  // an hour
    testing_support::PrintedName());

// Beats of 333 ms are not a whole number of ticks; an hour of them still keeps every event
// within one tick of its real time.
TEST(MidiFileWriterTest, AnHourOfBeatsDoesNotDrift) {
  MidiFileWriter writer(0);
  std::vector<std::int64_t> sentAt;
  for (std::int64_t ms = 333; ms <= 3600000; ms += 333) {
    writer.add(sentAt.size() % 2 ? NoteOn60 : NoteOn62, ms);
    sentAt.push_back(ms);
  }
  const MidiFile file = MidiFileReader::read(writer.finish(3600000));
  std::size_t next = 0;
  for (const MidiFileEvent& e : file.events) {
    if (!e.isNoteOn()) continue;
    ASSERT_LT(next, sentAt.size());
    const double realMs = static_cast<double>(e.tick) * 500.0 / 480.0;
    ASSERT_NEAR(realMs, static_cast<double>(sentAt[next]), 500.0 / 480.0) << "note " << next;
    ++next;
  }
  EXPECT_EQ(next, sentAt.size());
}

// Today's voices never release a key: a key struck again is released first, as the
// synthesiser does, and what still sounds at the end is released there.
TEST(MidiFileWriterTest, NotesThatAreNeverReleasedAreClosedInTheFile) {
  MidiFileWriter writer(0);
  writer.add(ProgramChange10, 0);
  writer.add(NoteOn60, 0);
  writer.add(NoteOn62, 500);
  writer.add(NoteOn60, 1000);
  const Bytes file = writer.finish(1500);

  EXPECT_THAT(channelEvents(file),
              ElementsAre(Event{0, 0xC0, 10, 0}, Event{0, 0x90, 60, 100}, Event{480, 0x90, 62, 100},
                          Event{960, 0x80, 60, 64}, Event{960, 0x90, 60, 100},
                          Event{1440, 0x80, 60, 64}, Event{1440, 0x80, 62, 64}));
  EXPECT_EQ(unclosedNotes(MidiFileReader::read(file)), 0);
}

// Voices that release their keys themselves: their note-offs go in as sent, the all-notes-off
// controller releases its own channel's notes one by one, and nothing is released twice.
TEST(MidiFileWriterTest, NoteOffsAndAllNotesOffAreKeptAndEndTheirNotes) {
  MidiFileWriter writer(0);
  writer.add(NoteOn60, 0);
  writer.add(NoteOff60, 500);
  writer.add(NoteOn62, 500);
  writer.add(NoteOn64Channel1, 500);
  writer.add(0x00003E90, 1000);  // a note-on of velocity 0 releases 62
  writer.add(NoteOn60, 1000);
  writer.add(AllNotesOff, 1500);
  const Bytes file = writer.finish(2000);

  EXPECT_THAT(channelEvents(file),
              ElementsAre(Event{0, 0x90, 60, 100}, Event{480, 0x80, 60, 64},
                          Event{480, 0x90, 62, 100}, Event{480, 0x91, 64, 100},
                          Event{960, 0x90, 62, 0}, Event{960, 0x90, 60, 100},
                          Event{1440, 0x80, 60, 64}, Event{1440, 0xB0, 123, 0},
                          Event{1920, 0x81, 64, 64}));
  EXPECT_EQ(unclosedNotes(MidiFileReader::read(file)), 0);
}

TEST(MidiFileWriterTest, AClockThatStepsBackNeverReordersTheFile) {
  MidiFileWriter writer(1000);
  writer.add(NoteOn60, 2000);
  writer.add(NoteOn62, 1500);
  writer.add(ProgramChange10, 0);
  EXPECT_THAT(channelEvents(writer.finish(900)),
              ElementsAre(Event{960, 0x90, 60, 100}, Event{960, 0x90, 62, 100},
                          Event{960, 0xC0, 10, 0}, Event{960, 0x80, 60, 64},
                          Event{960, 0x80, 62, 64}));
}

class MidiFileRefusedWordTest : public ::testing::TestWithParam<std::uint32_t> {};

// A file must stay playable whatever an output is sent: only channel messages with proper
// data bytes go in.
TEST_P(MidiFileRefusedWordTest, AWordThatIsNoChannelMessageIsLeftOut) {
  MidiFileWriter writer(0);
  writer.add(GetParam(), 100);
  EXPECT_EQ(writer.finish(0), EmptyRecording);
}

INSTANTIATE_TEST_SUITE_P(Words, MidiFileRefusedWordTest,
                         ::testing::Values(0x00000000u,    // no status byte
                                           0x00643C7Fu,    // a data byte where the status goes
                                           0x000000F8u,    // timing clock
                                           0x000000FFu,    // reset, which a file reads as meta
                                           0x007F00F0u,    // start of an exclusive message
                                           0x0064BC90u,    // key above 127
                                           0x00C83C90u,    // velocity above 127
                                           0x000080C0u));  // program above 127

}  // namespace
}  // namespace swarm::testing
