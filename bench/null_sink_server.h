#pragma once

// A private PulseAudio server with only a null sink, for measuring the synthesiser against a
// real audio server on a machine without a sound card. It listens in a folder of its own and
// is pointed at through PULSE_SERVER, so no other program sees it. Needs the pulseaudio
// package; without it, available() is false.

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

class NullSinkServer {
 public:
  NullSinkServer() {
    char folder[] = "/tmp/null-sink-XXXXXX";
    if (!::mkdtemp(folder)) return;
    folder_ = folder;
    const std::string script = folder_ + "/null.pa";
    std::ofstream(script) << "load-module module-null-sink sink_name=null\n"
                          << "load-module module-native-protocol-unix auth-anonymous=1 socket="
                          << socketPath() << "\n"
                          << "set-default-sink null\n";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setenv("HOME", folder_.c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
      ::freopen("/dev/null", "w", stderr);
      ::execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n", "-F",
               script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    available_ = pid_ > 0 && awaitSocket();
  }
  ~NullSinkServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  NullSinkServer(const NullSinkServer&) = delete;
  NullSinkServer& operator=(const NullSinkServer&) = delete;

  bool available() const { return available_; }
  std::string address() const { return "unix:" + socketPath(); }
  pid_t pid() const { return pid_; }

 private:
  std::string socketPath() const { return folder_ + "/native"; }

  // The server is up once its socket takes a connection; it gives up after five seconds.
  bool awaitSocket() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {  // exited: not installed, or failed
        pid_ = -1;
        return false;
      }
      const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, socketPath().c_str(), sizeof(address.sun_path) - 1);
      const bool up = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
      ::close(probe);
      if (up) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string folder_;
  pid_t pid_ = -1;
  bool available_ = false;
};
