// A switchable record of drawing calls with their arguments as given and as resolved: which
// context and surface each call drew on, its coordinates, the colour references of its pen,
// brush, text or pixel and the device values they became, the draw mode or raster operation,
// and whether a clip region was in force. While it is off, a drawing call pays one test of a
// flag.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/gdi_types.h"

namespace platform {
class Session;
}

namespace platform::gdi {

struct JournalColor {
    COLORREF given = 0;
    uint32_t device_value = 0;
    friend bool operator==(const JournalColor&, const JournalColor&) = default;
};

struct JournalEntry {
    std::string call;  // "SetPixel", "LineTo", "BitBlt" …
    uint16_t dc = 0;
    std::string target;         // "screen" or "bitmap 0x0104"
    std::vector<int32_t> args;  // coordinates and sizes in the context's coordinates, as given
    std::optional<JournalColor> pen;    // or the colour of SetPixel, the text colour of text
    std::optional<JournalColor> brush;  // or the background colour of opaque text
    int pen_width = 0;
    int mode = 0;  // ROP2 for lines and shapes, the raster operation for block transfers
    bool clip_region = false;
    std::string text;  // of text calls; the source context ("dc 0x0123") of block transfers
};

class DrawingJournal {
  public:
    explicit DrawingJournal(Session&) {}

    void start() { recording_ = true; }
    void stop() { recording_ = false; }
    bool recording() const { return recording_; }
    void record(JournalEntry entry) { entries_.push_back(std::move(entry)); }
    std::span<const JournalEntry> entries() const { return entries_; }
    void clear() { entries_.clear(); }

  private:
    bool recording_ = false;
    std::vector<JournalEntry> entries_;
};

}  // namespace platform::gdi
