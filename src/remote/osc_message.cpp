#include "remote/osc_message.h"

#include <lo/lo.h>

#include <cstring>
#include <memory>

namespace remote {
namespace {

constexpr char BundleTag[8] = {'#', 'b', 'u', 'n', 'd', 'l', 'e', '\0'};
constexpr std::size_t BundleHeader = sizeof BundleTag + 8;  // the tag, then the time tag
// Bundles within bundles: a packet of nested headers alone could otherwise recurse deeply.
constexpr int DeepestBundle = 8;

struct MessageDeleter {
  void operator()(lo_message m) const { lo_message_free(m); }
};
using OwnedMessage = std::unique_ptr<std::remove_pointer_t<lo_message>, MessageDeleter>;

std::uint32_t bigEndian32(const std::uint8_t* at) {
  return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 |
         std::uint32_t(at[3]);
}

// liblo's arguments lie in the packet on 4-byte boundaries, where its 8-byte union may not be
// read in place: each value is copied out as its own type.
template <class T>
T copiedOut(const lo_arg* value) {
  T read;
  std::memcpy(&read, value, sizeof read);
  return read;
}

OscArgument argumentOf(char type, const lo_arg* value) {
  switch (type) {
    case LO_INT32: return OscArgument::integer(copiedOut<std::int32_t>(value));
    case LO_FLOAT: return OscArgument::real(copiedOut<float>(value));
    case LO_STRING:
    case LO_SYMBOL:
      return OscArgument::text(static_cast<const char*>(static_cast<const void*>(value)));
    default: return {type, 0, 0.0f, {}};
  }
}

void readMessage(const std::uint8_t* data, std::size_t size, std::vector<OscMessage>& into) {
  // liblo takes the bytes as writable; it reads them into a message of its own.
  std::vector<std::uint8_t> copy(data, data + size);
  int result = 0;
  const OwnedMessage message(lo_message_deserialise(copy.data(), copy.size(), &result));
  if (!message || result != 0) return;
  const char* address = static_cast<const char*>(static_cast<const void*>(copy.data()));
  OscMessage read{std::string(address, strnlen(address, size)), {}};
  const char* types = lo_message_get_types(message.get());
  lo_arg** values = lo_message_get_argv(message.get());
  const int count = lo_message_get_argc(message.get());
  for (int k = 0; k < count; ++k) read.arguments.push_back(argumentOf(types[k], values[k]));
  into.push_back(std::move(read));
}

bool isBundle(const std::uint8_t* data, std::size_t size) {
  return size >= sizeof BundleTag && std::memcmp(data, BundleTag, sizeof BundleTag) == 0;
}

// False when the bundle's parts do not fit it exactly: then none of its messages count.
bool readPacket(const std::uint8_t* data, std::size_t size, int depth,
                std::vector<OscMessage>& into) {
  if (!isBundle(data, size)) {
    readMessage(data, size, into);
    return true;
  }
  if (depth == DeepestBundle || size < BundleHeader) return false;
  for (std::size_t at = BundleHeader; at < size;) {
    if (size - at < 4) return false;
    const std::uint32_t length = bigEndian32(data + at);
    at += 4;
    if (length == 0 || length > size - at) return false;
    if (!readPacket(data + at, length, depth + 1, into)) return false;
    at += length;
  }
  return true;
}

}  // namespace

std::vector<OscMessage> readOscPacket(const void* data, std::size_t size) {
  std::vector<OscMessage> messages;
  if (!readPacket(static_cast<const std::uint8_t*>(data), size, 0, messages)) messages.clear();
  return messages;
}

std::vector<std::uint8_t> oscPacket(const OscMessage& message) {
  const OwnedMessage m(lo_message_new());
  for (const OscArgument& argument : message.arguments) {
    switch (argument.type) {
      case 'i': lo_message_add_int32(m.get(), argument.i); break;
      case 'f': lo_message_add_float(m.get(), argument.f); break;
      default: lo_message_add_string(m.get(), argument.s.c_str()); break;
    }
  }
  std::size_t size = 0;
  void* bytes = lo_message_serialise(m.get(), message.address.c_str(), nullptr, &size);
  std::vector<std::uint8_t> packet(static_cast<std::uint8_t*>(bytes),
                                   static_cast<std::uint8_t*>(bytes) + size);
  std::free(bytes);
  return packet;
}

}  // namespace remote
