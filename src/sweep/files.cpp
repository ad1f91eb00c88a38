/*
 * Reads a file whole, replaces one whole or adds a line to one, and reports failure through the
 * return value. Reading gives no reason for a failure, while the writers describe theirs from
 * errno, so the message has to be built before another call can change it.
 */
#include "sweep/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sweep/one_line.h"

namespace sweep {
namespace {

std::string failure(const char* doing, const std::filesystem::path& file) {
  return std::string("cannot ") + doing + " " + readableText(file.string(), 160) + ": " +
         std::strerror(errno);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               const std::string& text) {
  const std::filesystem::path temporary = file.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes what is still buffered, so an error that shows only then,
    // such as a full disk, stops the rename and the old file stays.
    out.close();
    if (!out) return failure("write", temporary);
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) return failure("rename", temporary);
  return std::nullopt;
}

std::optional<std::string> appendLine(const std::filesystem::path& file, const std::string& line) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return failure("open", file);
  // The newline is joined on first so that one write carries the whole line, which O_APPEND places
  // at the current end of the file. A partial write counts as a failure.
  const std::string whole = line + "\n";
  const bool written = ::write(fd, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
  // The message is made before the close, which could overwrite errno.
  const std::optional<std::string> problem =
      written ? std::nullopt : std::optional(failure("append to", file));
  ::close(fd);
  return problem;
}

}  // namespace sweep
