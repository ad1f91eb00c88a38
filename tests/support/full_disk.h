#pragma once

#include <sys/resource.h>

#include <csignal>

namespace swarm::testing {

// While it lives, writes beyond `bytes` fail in this process, cut short as on a disk that has
// filled up part way.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the program
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace swarm::testing
