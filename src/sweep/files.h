#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Whole files read and written, each write through a temporary name in the same folder and a
// rename, so that a reader never meets half a file and a cut leaves the old one whole.
namespace sweep {

std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Null when written; else one line saying what went wrong.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               const std::string& text);

// One line added to the end of a file with a single write: lines appended at once by many
// processes each stay whole.
std::optional<std::string> appendLine(const std::filesystem::path& file, const std::string& line);

}  // namespace sweep
