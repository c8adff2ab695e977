// An animated GIF of the screen, frame by frame: each frame is the screen's pixel values with
// the colours they show now. The first frame is whole and its colours are the file's palette;
// later frames store only the rectangle whose colours changed, the pixels in it that stayed as
// they were transparent, with a palette of their own when the screen's palette no longer is the
// file's (a module animating its palette). A frame's delay is the time until the next frame that
// changed anything.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/core/rgb.h"

struct GifFileType;

namespace platform::gdi {
class Surface;
class HardwarePalette;
}  // namespace platform::gdi

namespace platform::display {

// A screen picture as indices into 256 colours.
struct IndexedFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> indices;  // rows top first
    std::array<gdi::Rgb, 256> palette{};

    gdi::Rgb color(size_t pixel) const { return palette[indices[pixel]]; }
};

// The screen now: 256-colour, 16-colour and monochrome screens by their values and the colours
// those show; a true-colour screen by its colours, reduced to a 6 x 6 x 6 cube.
IndexedFrame index_screen(const gdi::Surface& surface, const gdi::HardwarePalette& hardware);

class GifRecording {
  public:
    // An error message when the file cannot be created.
    static std::optional<GifRecording> create(const std::filesystem::path& path,
                                              std::string& error);
    GifRecording(GifRecording&& other) noexcept;
    GifRecording& operator=(GifRecording&&) = delete;
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;
    ~GifRecording();

    // The screen as it was `elapsed_ms` after the recording began (never less than before).
    std::optional<std::string> add(const IndexedFrame& frame, uint64_t elapsed_ms);
    // Writes the last frame, which shows for `elapsed_ms` less the time it was added, and closes
    // the file.
    std::optional<std::string> finish(uint64_t elapsed_ms);

    uint32_t frames_written() const { return written_; }
    // What the file holds so far.
    uint64_t bytes_written() const { return sink_->bytes; }

  private:
    // Where giflib's output goes: the file, counted.
    struct Sink {
        std::FILE* file = nullptr;
        uint64_t bytes = 0;
        bool failed = false;
    };
    struct Area {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    GifRecording(GifFileType* file, std::unique_ptr<Sink> sink)
        : file_(file), sink_(std::move(sink)) {}
    std::optional<std::string> write_pending(uint64_t until_ms);
    Area changed_area(const IndexedFrame& frame) const;
    std::optional<uint8_t> unused_value(const Area& area) const;

    GifFileType* file_;
    std::unique_ptr<Sink> sink_;
    std::optional<IndexedFrame> shown_;  // what the file shows after the pending frame
    std::optional<IndexedFrame> pending_;
    Area pending_area_;
    uint64_t pending_since_ms_ = 0;
    uint64_t written_cs_ = 0;  // the delays written so far, in hundredths of a second
    std::array<gdi::Rgb, 256> file_palette_{};
    uint32_t written_ = 0;
};

}  // namespace platform::display
