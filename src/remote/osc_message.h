#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One OSC message as the program reads and writes it: the address and the arguments with their
// type tags. Only the types the address space uses carry a value; any other argument keeps its
// tag, so that a message with it can be refused by name.
namespace remote {

struct OscArgument {
  char type = 'i';  // 'i' int32, 'f' float32, 's' string; anything else only named
  std::int32_t i = 0;
  float f = 0.0f;
  std::string s;

  static OscArgument integer(std::int32_t value) { return {'i', value, 0.0f, {}}; }
  static OscArgument real(float value) { return {'f', 0, value, {}}; }
  static OscArgument text(std::string value) { return {'s', 0, 0.0f, std::move(value)}; }
};

struct OscMessage {
  std::string address;
  std::vector<OscArgument> arguments;
};

// Every message of one packet as it came over the network: a message alone, or each message of
// a bundle and of the bundles within it, in order. Their time tags are not waited for: a
// performer's controls act at once. What liblo cannot read as a message, and a bundle whose
// parts do not fit it exactly, give nothing.
std::vector<OscMessage> readOscPacket(const void* data, std::size_t size);

// The message as it goes out on the network, through liblo.
std::vector<std::uint8_t> oscPacket(const OscMessage& message);

}  // namespace remote
