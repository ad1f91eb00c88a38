/*
 * Table-driven checks of two functions: controlEventOf, which turns one ALSA sequencer event into
 * an optional ControlEvent, and latestOfEachController, which thins a batch of them. Small
 * builders make the raw events and the expected values, and each table row becomes a test named
 * after it. Raw channels count from 0 and decoded ones from 1, so the two sets of builders number
 * channels differently.
 */
#include "sound/control_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace swarm {
namespace {

using Kind = ControlEvent::Kind;

// The channel counts from 0 here, so controller(15, 0, 0) is expected to decode to channel 16.
// Values are passed on unchecked, which lets the table build events with numbers such as 128 or
// -1.
snd_seq_event_t controller(int channel, unsigned param, int value) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  snd_seq_ev_set_controller(&event, channel, param, value);
  return event;
}

snd_seq_event_t programChange(int channel, int program) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  snd_seq_ev_set_pgmchange(&event, channel, program);
  return event;
}

// Sets only the type on a cleared event, so the remaining fields are zero. That is enough for
// events such as start and stop, which are expected to decode to zeros in every field after the
// kind.
snd_seq_event_t ofType(snd_seq_event_type_t type) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  event.type = type;
  return event;
}

snd_seq_event_t noteOn(int channel, int note, int velocity) {
  snd_seq_event_t event;
  snd_seq_ev_clear(&event);
  snd_seq_ev_set_noteon(&event, channel, note, velocity);
  return event;
}

// An expected value of nullopt means the event must be refused, either for its type or for a
// number out of range.
struct DecodeCase {
  const char* name;
  snd_seq_event_t event;
  std::optional<ControlEvent> expected;
};

// GoogleTest finds this overload by argument type and prints the row's name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class ControlEventOfTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ControlEventOfTest, DecodesWhatAControllerAsksAndNothingElse) {
  EXPECT_EQ(controlEventOf(GetParam().event), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControlEventOfTest,
    ::testing::Values(
        DecodeCase{"ControllerOnTheFirstChannel", controller(0, 74, 100),
                   ControlEvent{Kind::Controller, 1, 74, 100}},
        DecodeCase{"ControllerOnTheLastChannel", controller(15, 0, 0),
                   ControlEvent{Kind::Controller, 16, 0, 0}},
        DecodeCase{"ControllerAtItsTop", controller(3, 127, 127),
                   ControlEvent{Kind::Controller, 4, 127, 127}},
        DecodeCase{"ProgramChange", programChange(9, 8), ControlEvent{Kind::ProgramChange, 10, 8, 0}},
        DecodeCase{"Start", ofType(SND_SEQ_EVENT_START), ControlEvent{Kind::Start, 0, 0, 0}},
        DecodeCase{"Stop", ofType(SND_SEQ_EVENT_STOP), ControlEvent{Kind::Stop, 0, 0, 0}},
        DecodeCase{"NoteOnIsNotAControl", noteOn(0, 60, 100), std::nullopt},
        DecodeCase{"ClockIsNotAControl", ofType(SND_SEQ_EVENT_CLOCK), std::nullopt},
        DecodeCase{"SubscriptionIsNotAControl", ofType(SND_SEQ_EVENT_PORT_SUBSCRIBED), std::nullopt},
        // A sequencer client may put anything in an event; the wire never carries these.
        DecodeCase{"ControllerNumberBeyondTheWire", controller(0, 128, 5), std::nullopt},
        DecodeCase{"ControllerValueBeyondTheWire", controller(0, 7, 128), std::nullopt},
        DecodeCase{"NegativeControllerValue", controller(0, 7, -1), std::nullopt},
        DecodeCase{"ChannelBeyondSixteen", controller(16, 7, 5), std::nullopt},
        DecodeCase{"ProgramBeyondTheWire", programChange(0, 200), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the channel as decoded events carry it, counted from 1, unlike controller() above.
ControlEvent cc(int channel, int number, int value) {
  return {Kind::Controller, channel, number, value};
}
ControlEvent program(int number) { return {Kind::ProgramChange, 1, number, 0}; }
const ControlEvent start{Kind::Start, 0, 0, 0};

struct LatestCase {
  const char* name;
  std::vector<ControlEvent> read;
  std::vector<ControlEvent> kept;
};

void PrintTo(const LatestCase& c, std::ostream* os) { *os << c.name; }

class LatestOfEachControllerTest : public ::testing::TestWithParam<LatestCase> {};

// A repeated controller survives at the place of its last value, not its first. In the row with
// channels 1, 2, 1 the result therefore begins with channel 2, because the first value of channel
// 1 is dropped and the later one comes after it.
TEST_P(LatestOfEachControllerTest, KeepsTheLastValueOfEachControllerWhereItCame) {
  EXPECT_EQ(latestOfEachController(GetParam().read), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LatestOfEachControllerTest,
    ::testing::Values(
        LatestCase{"Nothing", {}, {}},
        LatestCase{"ASweep", {cc(1, 7, 10), cc(1, 7, 20), cc(1, 7, 30)}, {cc(1, 7, 30)}},
        LatestCase{"TwoControllersInterleaved",
                   {cc(1, 7, 1), cc(1, 8, 2), cc(1, 7, 3), cc(1, 8, 4)},
                   {cc(1, 7, 3), cc(1, 8, 4)}},
        LatestCase{"SameNumberOnAnotherChannelIsAnotherController",
                   {cc(1, 7, 1), cc(2, 7, 2), cc(1, 7, 3)},
                   {cc(2, 7, 2), cc(1, 7, 3)}},
        LatestCase{"ProgramChangesAndStartsAllStayInOrder",
                   {program(2), cc(1, 7, 1), program(2), start, cc(1, 7, 9)},
                   {program(2), program(2), start, cc(1, 7, 9)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace swarm
