#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ui/keep/user_file_access.h"

class CanvasWidget;
class MelodyRecording;
class PictureWriter;
class QAction;
class QKeySequence;
class QMenu;
class QWidget;
class VideoRecording;
struct ControlPanel;
struct PanelSettings;

namespace swarm {
class MidiTap;
}

// What the user keeps: the picture on the surface, the panel's settings saved to a file and
// loaded from one, and the melody and video recordings. Its items follow the first ones in the
// context menu, after a separator; their keys work with the menu closed as well.
class KeptFiles {
 public:
  // What it needs of the window it serves.
  struct Window {
    QWidget& widget;  // the dialogs' parent, which also answers the items' keys
    ControlPanel& panel;
    CanvasWidget& surface;
    swarm::MidiTap& voices;  // what both recordings hear
    // Where kept files go, and how the user is asked and told; tests put their own in place.
    UserFileAccess& access;
    std::function<void(const QString& line)> tell;  // the passing line
    // Runs a start that must wait for the event loop, unless the window has closed by then.
    std::function<void(std::function<void()> start)> startFromEventLoop;
  };

  // Adds the items to the end of `menu`.
  KeptFiles(Window window, QMenu& menu);
  ~KeptFiles();  // a picture under way is still written whole

  QAction* savePictureItem() const { return savePicture_; }
  QAction* saveSettingsItem() const { return saveSettings_; }
  QAction* loadSettingsItem() const { return loadSettings_; }
  MelodyRecording& melody() { return *melody_; }
  VideoRecording& video() { return *video_; }

  void savePicture();
  void saveSettings();
  void loadSettings();
  // Gives the panel the settings of a saved file through its controls. A file that is
  // refused changes nothing; the message then names the file and the first problem.
  std::optional<QString> loadSettingsFile(const QString& path);
  // As a loaded file is applied: every control but Timers at once, Timers from the event loop.
  void giveSettingsToPanel(const PanelSettings& settings);
  // Both recordings end and write their files.
  void stopRecordings();

 private:
  QAction* addItem(QMenu& menu, const char* name, const QString& caption,
                   const QKeySequence& key);
  void addRecordings(QMenu& menu);

  Window window_;
  std::unique_ptr<PictureWriter> pictureWriter_;
  QAction* savePicture_ = nullptr;
  QAction* saveSettings_ = nullptr;
  QAction* loadSettings_ = nullptr;
  std::unique_ptr<MelodyRecording> melody_;
  std::unique_ptr<VideoRecording> video_;
  bool loadingSettings_ = false;
};
