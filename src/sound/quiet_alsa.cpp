/*
 * Replaces ALSA's error handler with one that does nothing, a single time however often and from
 * however many threads it is asked.
 */
#include "sound/quiet_alsa.h"

#include <alsa/asoundlib.h>

#include <mutex>

namespace swarm {
namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaErrors() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

}  // namespace swarm
