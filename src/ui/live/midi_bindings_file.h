#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/live/midi_bindings.h"

// The learned MIDI controls as a small text file in the user's configuration, one binding a
// line after the format's own:
//
//   format 1
//   1 74 population        channel (1 to 16), controller (0 to 127), the setting's key
//
// Blank lines and lines starting with # are passed over. A file is taken whole or not at all:
// every line must name a slider or a radio group of the panel, and no controller nor setting
// may come twice.

inline constexpr int MidiBindingsFormatVersion = 1;

// Whether a key names a setting a controller can move: a slider or a radio group of the panel.
bool isLearnableSetting(std::string_view key);

QByteArray midiBindingsText(const std::vector<MidiBinding>& bindings);

// The bindings the bytes hold, or the first problem found, in one short line.
std::variant<std::vector<MidiBinding>, QString> readMidiBindingsText(const QByteArray& bytes);

// The bindings of the file; none when there is no file; or a message naming the file and
// the first problem.
std::variant<std::vector<MidiBinding>, QString> readMidiBindingsFile(const QString& path);

// Replaces the file whole; the message naming the file and the problem, or nothing.
std::optional<QString> writeMidiBindingsFile(const QString& path,
                                             const std::vector<MidiBinding>& bindings);
