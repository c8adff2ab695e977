// The display back end for tests and batch runs: frames stay in memory. Presenting takes a
// snapshot of the screen through the hardware palette; drawing never waits for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "display/frame.h"

namespace platform {
class Session;
}

namespace platform::display {

class HeadlessDisplay {
  public:
    explicit HeadlessDisplay(Session& session);

    // Takes the screen as it looks now as the latest frame.
    const Frame& present();
    const Frame& last_frame() const { return frame_; }
    uint64_t frames_presented() const { return presented_; }
    // Presents and writes the frame; an error message on failure.
    std::optional<std::string> save_png(const std::filesystem::path& path);

  private:
    Session& session_;
    Frame frame_;
    uint64_t presented_ = 0;
};

}  // namespace platform::display
