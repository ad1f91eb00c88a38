#pragma once

#include <QString>
#include <optional>

namespace desktop {
struct StartOptions;
}
class TForm1;

// What every window starts with, the program's own, a screen saver's and a film's alike: the
// settings file named on the command line, then the controls chosen there, each as the user
// would set it. The message naming a settings file that cannot be used, or nothing.
std::optional<QString> applyStartSettings(TForm1& form, const desktop::StartOptions& options);
