#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace headless {

// A file written as a stream under a temporary name beside it and given its own name only when
// complete, so that a run stopped part way leaves no half file under that name. "-" is standard
// output, written as it goes.
class PartFile {
 public:
  // The file opened, or the line that says why it cannot be.
  static std::variant<std::unique_ptr<PartFile>, std::string> open(const std::string& path);

  ~PartFile();  // removes the temporary file unless committed
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  std::FILE* stream() const { return stream_; }

  // Everything on the disk under the file's own name; the reason it could not be, or nothing.
  std::optional<std::string> commit();

 private:
  PartFile(std::string path, std::string temporary, std::FILE* stream);

  std::string path_;
  std::string temporary_;  // empty for standard output
  std::FILE* stream_ = nullptr;
};

}  // namespace headless
