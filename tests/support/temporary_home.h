#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

namespace ui_testing {

// While it lives, the process's home is an empty temporary folder, and the desktop's folders
// (Pictures, Music, the configuration, the data) are the default ones under it: what a test makes the
// program keep never lands among the user's own files.
class TemporaryHome {
 public:
  TemporaryHome()
      : home_(saved("HOME")), configHome_(saved("XDG_CONFIG_HOME")), dataHome_(saved("XDG_DATA_HOME")) {
    qputenv("HOME", dir_.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
  }
  ~TemporaryHome() {
    restore("HOME", home_);
    restore("XDG_CONFIG_HOME", configHome_);
    restore("XDG_DATA_HOME", dataHome_);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  QDir dir() const { return QDir(dir_.path()); }

 private:
  struct Saved {
    bool set;
    QByteArray value;
  };
  static Saved saved(const char* name) { return {qEnvironmentVariableIsSet(name), qgetenv(name)}; }
  static void restore(const char* name, const Saved& was) {
    if (was.set) qputenv(name, was.value);
    else qunsetenv(name);
  }

  QTemporaryDir dir_;
  Saved home_;
  Saved configHome_;
  Saved dataHome_;
};

}  // namespace ui_testing
