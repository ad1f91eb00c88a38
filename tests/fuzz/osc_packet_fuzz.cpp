// Any bytes as one OSC packet, read as the listener reads what arrives and dispatched against
// the real panel's settings. Nothing crashes; each message asks for one action or is refused in
// one short readable line; a value that would be set lies within its setting's range.

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "fuzz_check.h"
#include "remote/osc_message.h"
#include "remote/remote_dispatch.h"
#include "ui/remote/remote_control.h"

namespace {

using fuzzing::expect;

const remote::RemoteDispatcher& dispatcher() {
  static const remote::RemoteDispatcher d(RemoteControl::remoteSettings());
  return d;
}

void check(const remote::RemoteAction& action) {
  const auto& settings = dispatcher().settings();
  if (const auto* set = std::get_if<remote::SetSetting>(&action)) {
    expect(set->row < settings.size(), "a set names a setting");
    const remote::RemoteSetting& s = settings[set->row];
    expect(set->value >= s.low && set->value <= s.high, "a set value is within its range",
           QString::fromStdString(s.key));
  } else if (const auto* query = std::get_if<remote::QuerySetting>(&action)) {
    expect(query->row < settings.size(), "a query names a setting");
  } else if (const auto* call = std::get_if<remote::CommandCall>(&action)) {
    expect(call->x >= 0.0f && call->x <= 1.0f && call->y >= 0.0f && call->y <= 1.0f,
           "the cursor lies on the canvas");
    expect(call->number >= 0 && call->number <= 9, "a command's number is a switch or a scene");
  } else if (const auto* subscription = std::get_if<remote::Subscription>(&action)) {
    expect(!subscription->port || (*subscription->port >= 1 && *subscription->port <= 65535),
           "a subscriber's port is a port");
  } else {
    const QString text = QString::fromStdString(std::get<remote::ErrorReply>(action).text);
    expect(fuzzing::isOneReadableLine(text, 300), "a refusal is one short readable line", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  static int argc = 1;
  static char name[] = "osc_packet_fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  dispatcher();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const remote::OscMessage& message : remote::readOscPacket(data, size))
    check(dispatcher().dispatch(message));
  return 0;
}
