/*
 * Carries each datagram from the endpoint's receiving thread through the OSC reader and the
 * dispatcher into the inbox, together with its sender's address, so that the thread that takes it
 * can answer with send.
 */
#include "remote/osc_listener.h"

#include "remote/osc_message.h"

namespace remote {

OscListener::OscListener(RemoteDispatcher dispatcher, std::function<void()> wake)
    : dispatcher_(std::move(dispatcher)),
      wake_(std::move(wake)),
      inbox_(dispatcher_.settings().size()) {}

std::variant<std::unique_ptr<OscListener>, std::string> OscListener::open(
    const std::string& host, int port, RemoteDispatcher dispatcher, std::function<void()> wake) {
  std::unique_ptr<OscListener> listener(new OscListener(std::move(dispatcher), std::move(wake)));
  // The handler's bare pointer stays good when the listener is returned: only the unique_ptr
  // moves, not the object.
  auto endpoint = UdpEndpoint::open(
      host, port, [l = listener.get()](const std::uint8_t* data, std::size_t size,
                                       const Peer& from) { l->received(data, size, from); });
  if (auto* reason = std::get_if<std::string>(&endpoint)) return *reason;
  listener->endpoint_ = std::move(std::get<std::unique_ptr<UdpEndpoint>>(endpoint));
  return listener;
}

void OscListener::received(const std::uint8_t* data, std::size_t size, const Peer& from) {
  for (const OscMessage& message : readOscPacket(data, size)) {
    // Posting comes first, so an empty `wake` still leaves the action in the inbox.
    if (inbox_.post({dispatcher_.dispatch(message), from}) && wake_) wake_();
  }
}

void OscListener::send(const Peer& to, const OscMessage& message) const {
  endpoint_->send(to, oscPacket(message));
}

}  // namespace remote
