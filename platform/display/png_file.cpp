/*
 * Converts frames to and from PNG with libpng's simplified API, using packed red, green, blue
 * bytes as the form in between. Writing reports a failure as text, reading only as an empty
 * result.
 */
#include "display/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::display {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Three bytes per pixel in the frame's own order, without padding: 2 × 2 pixels give 12 bytes.
std::vector<png_byte> rgb_bytes(const Frame& frame) {
    std::vector<png_byte> bytes;
    bytes.reserve(frame.pixels.size() * 3);
    for (gdi::Rgb pixel : frame.pixels) {
        bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue});
    }
    return bytes;
}

}  // namespace

std::optional<std::string> write_png(const Frame& frame, const std::filesystem::path& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return "cannot create " + path.string() + ": " + std::strerror(errno);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.width);
    image.height = png_uint_32(frame.height);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes = rgb_bytes(frame);
    // The row stride of 0 tells libpng that the rows follow each other without gaps, as
    // rgb_bytes() lays them out.
    if (!png_image_write_to_stdio(&image, file.get(), 0, bytes.data(), 0, nullptr)) {
        return "cannot write " + path.string() + " as PNG: " + image.message;
    }
    // Pushes the buffered bytes out while a failure, such as a full disk, can still be reported.
    if (std::fflush(file.get()) != 0) {
        return "cannot write " + path.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

std::optional<Frame> read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return std::nullopt;
    }
    // Must be set between begin and finish: libpng converts whatever the file holds to this
    // format, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Frame frame{int32_t(image.width), int32_t(image.height), {}};
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        frame.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return frame;
}

}  // namespace platform::display
