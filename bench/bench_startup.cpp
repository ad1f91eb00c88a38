// Launch to first frame: how long the program takes from being started to showing its window
// on the screen with the agents drawn, as a user waits for it. Run under a virtual display of
// full-HD size:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup [--launches 5] [program...]
//
// The program (build/src/vantrell beside this benchmark by default) is started afresh for each
// launch; the X server reports when its window is mapped and when something is drawn on it,
// and a band of the window beside the control panel is then read back until it shows agents.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The control panel is drawn with the first frame too, so the agents are looked for beside it:
// in a band right of the panel, wide and high enough to hold a few dozen of the 300 agents
// placed at random at start, and small enough to read back in a moment.
constexpr int BandLeft = 800;
constexpr int BandTop = 480;
constexpr int BandHeight = 160;

struct Launch {
  double mapped = -1;     // ms until the window was mapped
  double firstFrame = -1;  // ms until agents were on the screen
};

class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) fail("cannot open the display (run under xvfb-run)");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) fail("the X server has no DAMAGE extension");
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                        nullptr));
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
  }
  ~Display() { xcb_disconnect(connection_); }

  // Starts the program and follows its window until agents show or `limit` ms pass.
  Launch measure(const std::string& program, double limit) {
    Launch launch;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    xcb_window_t window = XCB_NONE;
    xcb_damage_damage_t damage = XCB_NONE;
    while (launch.firstFrame < 0 && millisecondsSince(start) < limit) {
      std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(nextEvent(start, limit), &free);
      if (!event) continue;
      const int type = event->response_type & 0x7F;
      if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
        window = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
        launch.mapped = millisecondsSince(start);
        damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        // Whatever was drawn before the damage was watched is already on the window.
        if (agentsShown(window)) launch.firstFrame = launch.mapped;
      } else if (type == damageEvent_ && window != XCB_NONE) {
        // Reports queued while the last band was read are one: the band is read once more,
        // and the frame is timed from the report, not from the end of reading.
        const double drawn = millisecondsSince(start);
        dropQueuedDamageReports();
        xcb_damage_subtract(connection_, damage, XCB_NONE, XCB_NONE);
        if (agentsShown(window)) launch.firstFrame = drawn;
      }
    }
    if (damage != XCB_NONE) xcb_damage_destroy(connection_, damage);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    drainEvents();
    return launch;
  }

 private:
  [[noreturn]] static void fail(const char* why) {
    std::fprintf(stderr, "bench_startup: %s\n", why);
    std::exit(1);
  }

  xcb_generic_event_t* nextEvent(Clock::time_point start, double limit) {
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection_)) return queued;
    pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&wait, 1, std::max(1, static_cast<int>(limit - millisecondsSince(start))));
    return xcb_poll_for_event(connection_);
  }

  void dropQueuedDamageReports() {
    while (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection_)) {
      const bool damageReport = (queued->response_type & 0x7F) == damageEvent_;
      free(queued);
      if (!damageReport) break;  // only the program's one window is followed after its map
    }
  }

  // Forgets what the last launch left behind, once the server has handled everything.
  void drainEvents() {
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
  }

  // Whether any pixel of the band differs from the black background.
  bool agentsShown(xcb_window_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr), &free);
    if (!geometry || geometry->depth < 24 || geometry->width <= BandLeft ||
        geometry->height < BandTop + BandHeight)
      return false;
    const int width = geometry->width - BandLeft;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, BandLeft,
                                          BandTop, width, BandHeight, ~0u),
                            nullptr),
        &free);
    if (!image) return false;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
    const int count = xcb_get_image_data_length(image.get()) / 4;
    return std::any_of(pixels, pixels + count, [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; });
  }

  xcb_connection_t* connection_;
  xcb_window_t root_;
  int damageEvent_ = -1;
};

std::string programBesideThisBenchmark() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "src" / "vantrell").string();
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

// Several programs (say, two builds) are launched in turn, round after round, so that the load
// of a shared machine falls on all of them alike.
int main(int argc, char** argv) {
  int launches = 5;
  std::vector<std::string> programs;
  for (int k = 1; k < argc; ++k) {
    if (std::string(argv[k]) == "--launches" && k + 1 < argc) {
      launches = std::max(1, std::atoi(argv[++k]));
    } else {
      programs.emplace_back(argv[k]);
    }
  }
  if (programs.empty()) programs.push_back(programBesideThisBenchmark());
  for (const std::string& program : programs) {
    if (access(program.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "bench_startup: no program at %s\n", program.c_str());
      return 1;
    }
  }
  Display display;
  std::vector<std::vector<double>> firstFrames(programs.size());
  for (int k = 0; k < launches; ++k) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Launch launch = display.measure(programs[p], 10000);
      std::printf("%s, launch %d: window mapped after %.0f ms, first frame with agents after %.0f ms\n",
                  programs[p].c_str(), k + 1, launch.mapped, launch.firstFrame);
      if (launch.firstFrame < 0) {
        std::printf("no agents shown within 10 s\n");
        return 1;
      }
      firstFrames[p].push_back(launch.firstFrame);
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::printf("launch to first frame, median of %d: %.0f ms  (%s)\n", launches,
                median(firstFrames[p]), programs[p].c_str());
  }
  return 0;
}
