/*
 * Writes screen pictures into an animated GIF through giflib. index_screen() turns a surface into
 * 256-colour indices; add() keeps the newest picture pending, because its delay is known when a
 * later one arrives, and write_pending() then stores the part that differs from shown_, the last
 * picture written. finish() writes the picture still pending and closes the file. The order is
 * create(), add() with times that do not go back, then finish() once, after which file_ is null
 * and add() must not be called.
 */
#include "display/gif_recording.h"

#include <gif_lib.h>

#include <cerrno>
#include <cstring>

#include "gdi/palette/device_colors.h"
#include "gdi/surface/surface.h"

namespace platform::display {

namespace {

// Frames closer together than this are merged: viewers show shorter delays slower, if at all.
constexpr uint64_t shortest_delay_ms = 20;

// Maps 0..255 to the levels 0..5: 42 * 6 / 256 is 0, 43 gives 1 and 255 gives 5.
uint8_t cube_level(uint8_t component) {
    return uint8_t(component * 6 / 256);
}

// GifErrorString returns null for a code it does not know, which must not reach the string.
std::string gif_error(const char* what, int code) {
    const char* reason = GifErrorString(code);
    return std::string(what) + ": " + (reason ? reason : "unknown error");
}

// giflib copies the colours, so the local array may go; the caller frees the map with
// GifFreeMapObject.
ColorMapObject* color_map(const std::array<gdi::Rgb, 256>& palette) {
    GifColorType colors[256];
    for (size_t i = 0; i < palette.size(); ++i) {
        colors[i] = {palette[i].red, palette[i].green, palette[i].blue};
    }
    return GifMakeMapObject(256, colors);
}

}  // namespace

IndexedFrame index_screen(const gdi::Surface& surface, const gdi::HardwarePalette& hardware) {
    IndexedFrame frame{surface.width(), surface.height(), {}, {}};
    frame.indices.reserve(size_t(surface.width()) * size_t(surface.height()));
    const bool true_color = surface.format() == gdi::PixelFormat::TrueColor;
    if (true_color) {
        for (size_t i = 0; i < 216; ++i) {
            // Entry i is red * 36 + green * 6 + blue, with levels 51 apart: 37 is levels 1, 0, 1,
            // so (51, 0, 51), and 215 is white. The pixel loop below builds its indices by the
            // same formula, so both must change together; entries from 216 on are not used.
            frame.palette[i] = {uint8_t(i / 36 * 51), uint8_t(i / 6 % 6 * 51), uint8_t(i % 6 * 51)};
        }
    } else {
        for (uint32_t i = 0; i < 256; ++i) {
            frame.palette[i] = gdi::color_of(surface.format(), i, hardware);
        }
    }
    for (int32_t y = 0; y < surface.height(); ++y) {
        for (uint32_t value : surface.row(y)) {
            if (!true_color) {
                frame.indices.push_back(uint8_t(value));
                continue;
            }
            gdi::Rgb color = gdi::color_of(surface.format(), value, hardware);
            frame.indices.push_back(uint8_t(cube_level(color.red) * 36 +
                                            cube_level(color.green) * 6 + cube_level(color.blue)));
        }
    }
    return frame;
}

std::optional<GifRecording> GifRecording::create(const std::filesystem::path& path,
                                                 std::string& error) {
    // On the heap because giflib keeps this address as UserData: it must stay the same when the
    // recording is moved.
    auto sink = std::make_unique<Sink>();
    sink->file = std::fopen(path.c_str(), "wb");
    if (!sink->file) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    auto write = [](GifFileType* gif, const GifByteType* bytes, int length) {
        auto* out = static_cast<Sink*>(gif->UserData);
        size_t written = std::fwrite(bytes, 1, size_t(length), out->file);
        out->bytes += written;
        // Stays set after one short write, so finish() can report it even if later writes succeed.
        out->failed = out->failed || written != size_t(length);
        return int(written);
    };
    int code = 0;
    GifFileType* file = EGifOpen(sink.get(), write, &code);
    if (!file) {
        // Sink has no destructor that closes the file, so it is closed here by hand.
        std::fclose(sink->file);
        error = gif_error(("cannot create " + path.string()).c_str(), code);
        return std::nullopt;
    }
    // Selects GIF89a, which the delay, transparency and loop extensions need. The version goes out
    // with the screen descriptor, so it is set before the first add().
    EGifSetGifVersion(file, true);
    return GifRecording(file, std::move(sink));
}

GifRecording::GifRecording(GifRecording&& other) noexcept
    : file_(other.file_),
      sink_(std::move(other.sink_)),
      shown_(std::move(other.shown_)),
      pending_(std::move(other.pending_)),
      pending_area_(other.pending_area_),
      pending_since_ms_(other.pending_since_ms_),
      written_cs_(other.written_cs_),
      file_palette_(other.file_palette_),
      written_(other.written_) {
    // Otherwise the destructor of the moved-from object would close the same GIF again.
    other.file_ = nullptr;
}

// Closes what finish() did not; a pending frame is dropped. giflib goes first, since closing it
// still writes through the sink's file.
GifRecording::~GifRecording() {
    if (file_) {
        int code = 0;
        EGifCloseFile(file_, &code);
    }
    if (sink_ && sink_->file) {
        std::fclose(sink_->file);
    }
}

// The smallest rectangle around the changed pixels, right and bottom exclusive: a change at (3, 2)
// alone gives 3, 2, 4, 3. Colours are compared, not indices, so a palette change counts where it
// shows. Without a change, left stays at the width and right at 0, which write_pending() takes as
// empty. The frame must have the size of shown_.
GifRecording::Area GifRecording::changed_area(const IndexedFrame& frame) const {
    if (!shown_) {
        return {0, 0, frame.width, frame.height};
    }
    Area area{frame.width, frame.height, 0, 0};
    for (int32_t y = 0; y < frame.height; ++y) {
        size_t row = size_t(y) * size_t(frame.width);
        for (int32_t x = 0; x < frame.width; ++x) {
            if (!(frame.color(row + size_t(x)) == shown_->color(row + size_t(x)))) {
                area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1),
                        std::max(area.bottom, y + 1)};
            }
        }
    }
    return area;
}

std::optional<std::string> GifRecording::add(const IndexedFrame& frame, uint64_t elapsed_ms) {
    if (!shown_ && !pending_) {
        file_palette_ = frame.palette;
        ColorMapObject* map = color_map(file_palette_);
        int result = EGifPutScreenDesc(file_, frame.width, frame.height, 8, 0, map);
        GifFreeMapObject(map);
        if (result == GIF_ERROR) {
            return gif_error("cannot write the GIF's screen", file_->Error);
        }
        // Loops for ever.
        const unsigned char loop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(file_, 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(file_, 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(file_) == GIF_ERROR) {
            return gif_error("cannot write the GIF's loop", file_->Error);
        }
        pending_ = frame;
        pending_area_ = changed_area(frame);
        pending_since_ms_ = elapsed_ms;
        return std::nullopt;
    }
    // An unchanged picture adds nothing; the latest one just stays up longer.
    const IndexedFrame& latest = pending_ ? *pending_ : *shown_;
    if (latest.indices == frame.indices && latest.palette == frame.palette) {
        return std::nullopt;
    }
    // A frame pending for less than 20 ms is replaced and its start time kept: with frames at 100,
    // 110 and 125, the second replaces the first, and at 125 the second is written, as 25 ms have
    // passed since 100.
    if (pending_ && elapsed_ms - pending_since_ms_ >= shortest_delay_ms) {
        if (std::optional<std::string> failed = write_pending(elapsed_ms)) {
            return failed;
        }
        pending_since_ms_ = elapsed_ms;
    }
    pending_ = frame;
    // Computed after write_pending(), which changes the shown_ it is compared with.
    pending_area_ = changed_area(frame);
    return std::nullopt;
}

// A value no changed pixel of the area uses, to stand for the pixels that stay as they are (runs
// of it compress well); none when the area's changes use all 256.
std::optional<uint8_t> GifRecording::unused_value(const Area& area) const {
    // For the first frame no value is reserved, which also keeps write_pending() from reading the
    // empty shown_.
    if (!shown_) {
        return std::nullopt;
    }
    const IndexedFrame& frame = *pending_;
    std::array<bool, 256> used{};
    for (int32_t y = area.top; y < area.bottom; ++y) {
        size_t row = size_t(y) * size_t(frame.width);
        for (int32_t x = area.left; x < area.right; ++x) {
            if (!(frame.color(row + size_t(x)) == shown_->color(row + size_t(x)))) {
                used[frame.indices[row + size_t(x)]] = true;
            }
        }
    }
    for (size_t value = 0; value < used.size(); ++value) {
        if (!used[value]) {
            return uint8_t(value);
        }
    }
    return std::nullopt;
}

std::optional<std::string> GifRecording::write_pending(uint64_t until_ms) {
    Area area = pending_area_;
    // Empty when a merged frame has brought back the colours already shown, or when the palette
    // changed without a visible effect.
    if (area.right <= area.left || area.bottom <= area.top) {
        area = {0, 0, 1, 1};  // a frame has at least one pixel
    }
    const std::optional<uint8_t> unchanged = unused_value(area);
    // Delays come from the running total, so rounding does not add up: ends at 25, 50 and 75 ms
    // give 2, 3 and 2 hundredths. The maximum keeps the delay at 1 or more and the unsigned
    // subtraction from wrapping.
    const uint64_t until_cs = std::max(until_ms / 10, written_cs_ + 1);
    GraphicsControlBlock control{};
    // The old picture must stay, as the transparent pixels of the next frame let it show through.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = int(std::min<uint64_t>(until_cs - written_cs_, 65535));
    control.TransparentColor = unchanged ? int(*unchanged) : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR) {
        return gif_error("cannot write a GIF frame's delay", file_->Error);
    }
    // Adds the delay as capped to the 16-bit field, so time cut off here goes to the next frame.
    written_cs_ += uint64_t(control.DelayTime);
    const IndexedFrame& frame = *pending_;
    // With a null map the image uses the file's palette.
    ColorMapObject* local = frame.palette == file_palette_ ? nullptr : color_map(frame.palette);
    int result = EGifPutImageDesc(file_, area.left, area.top, area.right - area.left,
                                  area.bottom - area.top, false, local);
    if (local) {
        GifFreeMapObject(local);
    }
    std::vector<GifPixelType> line(size_t(area.right - area.left));
    for (int32_t y = area.top; y < area.bottom && result != GIF_ERROR; ++y) {
        size_t row = size_t(y) * size_t(frame.width);
        for (int32_t x = area.left; x < area.right; ++x) {
            size_t pixel = row + size_t(x);
            bool same = unchanged && frame.color(pixel) == shown_->color(pixel);
            line[size_t(x - area.left)] = same ? *unchanged : frame.indices[pixel];
        }
        result = EGifPutLine(file_, line.data(), int(line.size()));
    }
    if (result == GIF_ERROR) {
        return gif_error("cannot write a GIF frame", file_->Error);
    }
    shown_ = std::move(pending_);
    // A moved-from optional still holds a value, and add() and finish() would take it for a
    // waiting frame.
    pending_.reset();
    ++written_;
    return std::nullopt;
}

std::optional<std::string> GifRecording::finish(uint64_t elapsed_ms) {
    if (pending_) {
        if (std::optional<std::string> failed = write_pending(elapsed_ms)) {
            return failed;
        }
    }
    int code = 0;
    GifFileType* file = file_;
    // Cleared before closing so that the destructor does not close it again. If write_pending()
    // failed above, closing is left to the destructor.
    file_ = nullptr;
    bool closed = EGifCloseFile(file, &code) != GIF_ERROR;
    // fclose flushes the buffer, so a full disk may show up just here. It stands first in the
    // condition so that it runs even after a failed write.
    bool written = std::fclose(sink_->file) == 0 && !sink_->failed;
    sink_->file = nullptr;
    if (!closed) {
        return gif_error("cannot finish the GIF", code);
    }
    if (!written) {
        return std::string("cannot write the whole GIF (is the disk full?)");
    }
    return std::nullopt;
}

}  // namespace platform::display
