/*
 * Writes a file under a temporary name and renames it to its own only after its contents have been
 * synced to the disk. open makes the file, callers write through stream(), and commit or else the
 * destructor ends it. An empty temporary_ marks standard output, which is neither closed nor
 * renamed.
 */
#include "headless/part_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace headless {
namespace {

std::string reason(int error) { return std::strerror(error); }

// mkstemp makes the file for its owner alone; the finished file takes the permissions any new
// file of the user's would.
void permitAsUmaskAllows(int descriptor) {
  // The mask can be read only by setting it, hence the second call to put it back. A mask of 022
  // gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
}

}  // namespace

PartFile::PartFile(std::string path, std::string temporary, std::FILE* stream)
    : path_(std::move(path)), temporary_(std::move(temporary)), stream_(stream) {}

std::variant<std::unique_ptr<PartFile>, std::string> PartFile::open(const std::string& path) {
  if (path == "-") return std::unique_ptr<PartFile>(new PartFile(path, {}, stdout));
  // In the same directory, because rename cannot move a file between file systems.
  std::string pattern = path + ".part-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) return path + " cannot be made: " + reason(errno) + ".";
  permitAsUmaskAllows(descriptor);
  std::FILE* stream = ::fdopen(descriptor, "w");
  if (!stream) {
    // Saved first, since close and unlink may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    ::unlink(name.data());
    return path + " cannot be made: " + reason(error) + ".";
  }
  return std::unique_ptr<PartFile>(new PartFile(path, name.data(), stream));
}

PartFile::~PartFile() {
  if (temporary_.empty() || !stream_) return;
  std::fclose(stream_);
  ::unlink(temporary_.c_str());
}

std::optional<std::string> PartFile::commit() {
  if (temporary_.empty()) {
    if (std::fflush(stream_) != 0) return path_ + " could not be written: " + reason(errno) + ".";
    return std::nullopt;
  }
  // Null tells the destructor that nothing is left to close or remove.
  std::FILE* stream = std::exchange(stream_, nullptr);
  // A write that failed earlier shows only as the stream's error, with no reason kept.
  errno = 0;
  int error = 0;
  if (std::fflush(stream) != 0 || std::ferror(stream) || ::fsync(::fileno(stream)) != 0)
    error = errno ? errno : EIO;
  // An earlier error is kept, being nearer the cause.
  if (std::fclose(stream) != 0 && !error) error = errno;
  if (!error && std::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  if (!error) return std::nullopt;
  ::unlink(temporary_.c_str());
  return path_ + " could not be written: " + reason(error) + ".";
}

}  // namespace headless
