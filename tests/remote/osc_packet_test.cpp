/*
 * Checks how remote::readOscPacket turns raw bytes into messages, using packets built by
 * remote::oscPacket, bytes written out by hand and one packet serialised by liblo. The table cases
 * compare only the addresses, in order, while the last test also looks at the arguments. A
 * malformed packet is expected to give no message at all, even when some of its parts are well
 * formed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <lo/lo.h>

#include "remote/osc_message.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using remote::OscArgument;

Bytes packet(const std::string& address, std::vector<OscArgument> arguments = {}) {
  return remote::oscPacket({address, std::move(arguments)});
}

Bytes bigEndian(std::uint32_t n) {
  return {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
}

// "#bundle", a time tag, then each part with its length; `lengthError` is added to the first.
Bytes bundle(const std::vector<Bytes>& parts, int lengthError = 0) {
  // Sixteen bytes of header: "#bundle" with its null, then an eight-byte time tag of value 1,
  // which OSC defines as "immediately".
  Bytes b = {'#', 'b', 'u', 'n', 'd', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (std::size_t k = 0; k < parts.size(); ++k) {
    // A negative lengthError wraps in the unsigned addition and comes out right once cut to 32
    // bits, so -4 declares the first part four bytes shorter than the bytes that follow.
    const Bytes length = bigEndian(std::uint32_t(parts[k].size() + (k == 0 ? lengthError : 0)));
    b.insert(b.end(), length.begin(), length.end());
    b.insert(b.end(), parts[k].begin(), parts[k].end());
  }
  return b;
}

Bytes nested(int depth) {
  Bytes b = packet("/vantrell/run");
  // Depth 0 is the bare message and each pass wraps one more bundle around it; eight is the
  // deepest nesting the table expects to be read.
  for (int k = 0; k < depth; ++k) b = bundle({b});
  return b;
}

// A packet and the addresses of the messages read from it, in order.
struct PacketCase {
  const char* name;
  Bytes bytes;
  std::vector<std::string> addresses;
};
void PrintTo(const PacketCase& c, std::ostream* os) { *os << c.name; }

const PacketCase packetCases[] = {
    {"OneMessage", packet("/vantrell/rule", {OscArgument::integer(3)}), {"/vantrell/rule"}},
    {"ABundleInOrder", bundle({packet("/vantrell/stop"), packet("/vantrell/run")}),
     {"/vantrell/stop", "/vantrell/run"}},
    {"ABundleInABundle", bundle({bundle({packet("/a")}), packet("/b")}), {"/a", "/b"}},
    {"BundlesEightDeep", nested(8), {"/vantrell/run"}},
    {"BundlesNineDeepAreTooDeep", nested(9), {}},
    {"APartLongerThanTheBundle", bundle({packet("/a"), packet("/b")}, 1000), {}},
    {"APartCutShort", bundle({packet("/a"), packet("/b")}, -4), {}},
    {"AnEmptyBundle", bundle({}), {}},
    {"AHeaderAlone", Bytes{'#', 'b', 'u', 'n', 'd', 'l', 'e', 0}, {}},
    {"Nothing", {}, {}},
    {"NoTypeTags", Bytes{'/', 'a', 0, 0}, {}},
    {"AnArgumentMissing", Bytes{'/', 'a', 0, 0, ',', 'i', 0, 0}, {}},
    {"NotOscAtAll", Bytes{0xff, 0xfe, 0x00, 0x41, 0x42}, {}},
};

class OscPacket : public ::testing::TestWithParam<PacketCase> {};

TEST_P(OscPacket, GivesEveryMessageOrNone) {
  const PacketCase& c = GetParam();
  std::vector<std::string> addresses;
  // For the case with no bytes, data() may be null, so the reader must cope with a null pointer of
  // size 0.
  for (const auto& m : remote::readOscPacket(c.bytes.data(), c.bytes.size()))
    addresses.push_back(m.address);
  EXPECT_EQ(addresses, c.addresses);
}

INSTANTIATE_TEST_SUITE_P(Cases, OscPacket, ::testing::ValuesIn(packetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OscPacket, KeepsTheArgumentsAndNamesTypesItDoesNotRead) {
  lo_message m = lo_message_new();
  lo_message_add_int32(m, -7);
  lo_message_add_float(m, 0.25f);
  lo_message_add_string(m, "x");
  lo_message_add_double(m, 1.0);
  std::size_t size = 0;
  // With a null destination liblo allocates the buffer itself, and the caller has to release it
  // with free().
  void* bytes = lo_message_serialise(m, "/vantrell/rule", nullptr, &size);
  const auto read = remote::readOscPacket(bytes, size);
  // The messages are examined after both frees, so they must not point into the serialised buffer.
  std::free(bytes);
  lo_message_free(m);
  ASSERT_EQ(read.size(), 1u);
  const auto& a = read[0].arguments;
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].type, 'i');
  EXPECT_EQ(a[0].i, -7);
  EXPECT_EQ(a[1].type, 'f');
  EXPECT_EQ(a[1].f, 0.25f);
  EXPECT_EQ(a[2].type, 's');
  EXPECT_EQ(a[2].s, "x");
  // Only the type is compared: a double keeps its place in the list, but its value is not read.
  EXPECT_EQ(a[3].type, 'd');
}

}  // namespace
