/*
 * Checks a BMP file and repacks it as a bitmap resource. `read_shape` reads the old 12-byte header
 * or the newer ones of 40 bytes and more into one `BitmapShape`, from which the sizes of the
 * colour table and the pixels follow. Everything is compared with the file's real size before a
 * byte is copied, and the first problem found is thrown as a `CompileError`.
 */
#include "bitmap_file.h"

#include <cstdlib>

#include "little_endian.h"

namespace rc {

namespace {

constexpr size_t file_header_size = 14;
constexpr size_t core_header_size = 12;
constexpr size_t info_header_size = 40;
constexpr uint32_t uncompressed = 0;
constexpr uint32_t bit_fields = 3;

struct BitmapShape {
    uint64_t width = 0;
    uint64_t height = 0;
    uint16_t planes = 0;
    uint16_t bits_per_pixel = 0;
    uint32_t compression = uncompressed;
    uint32_t image_size = 0;
    uint64_t colour_table_bytes = 0;
};

// Offsets count from the start of the file, so the header's first field after its size is at 14 +
// 4 = 18. The caller must have checked that the whole header is present.
BitmapShape read_shape(std::span<const std::byte> file, uint32_t header_size) {
    BitmapShape shape;
    if (header_size == core_header_size) {
        shape.width = read_u16(file, 18);
        shape.height = read_u16(file, 20);
        shape.planes = read_u16(file, 22);
        shape.bits_per_pixel = read_u16(file, 24);
        // Entries here take 3 bytes: 4 bits per pixel give 3 * 16 = 48 bytes. Depths above 8 have
        // no table.
        shape.colour_table_bytes = shape.bits_per_pixel <= 8 ? 3ull << shape.bits_per_pixel : 0;
        return shape;
    }
    const auto width = static_cast<int32_t>(read_u32(file, 18));
    const auto height = static_cast<int32_t>(read_u32(file, 22));
    // A negative width becomes 0, which the caller refuses.
    shape.width = width > 0 ? static_cast<uint64_t>(width) : 0;
    // A negative height marks rows stored from the top down, so only its size matters here. The
    // 64-bit absolute value also copes with the lowest 32-bit number.
    shape.height = static_cast<uint64_t>(std::llabs(height));
    shape.planes = read_u16(file, 26);
    shape.bits_per_pixel = read_u16(file, 28);
    shape.compression = read_u32(file, 30);
    shape.image_size = read_u32(file, 34);
    const uint32_t colours_used = read_u32(file, 46);
    // A count of 0 stands for the full table: at 8 bits that is 256 entries of 4 bytes, 1024 in
    // all.
    const uint64_t colours = colours_used != 0
                                 ? colours_used
                                 : (shape.bits_per_pixel <= 8 ? 1ull << shape.bits_per_pixel : 0);
    shape.colour_table_bytes = 4 * colours;
    if (shape.compression == bit_fields && header_size == info_header_size) {
        // Three 4-byte colour masks follow a 40-byte header; longer headers hold them inside.
        shape.colour_table_bytes += 12;
    }
    return shape;
}

uint64_t pixel_bytes(const BitmapShape& shape) {
    if (shape.compression != uncompressed && shape.compression != bit_fields) {
        // The size of compressed pixels cannot be worked out from width and height, so the
        // header's own figure is used.
        return shape.image_size;
    }
    // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits are 240 bits, which makes 8
    // units of 32 bits, or 32 bytes.
    const uint64_t stride = (shape.width * shape.bits_per_pixel + 31) / 32 * 4;
    return stride * shape.height;
}

bool valid_depth(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

std::vector<std::byte> bitmap_resource_from_file(std::span<const std::byte> file,
                                                 const SourceLocation& where,
                                                 const std::string& file_name) {
    // Always throws, so the code after each check may rely on what was checked.
    const auto fail = [&](const std::string& problem) {
        throw CompileError(where, "bitmap file '" + file_name + "' " + problem);
    };
    // The size comes first, because the two letters and the header size read below need these 18
    // bytes.
    if (file.size() < file_header_size + 4 || file[0] != std::byte{'B'} ||
        file[1] != std::byte{'M'}) {
        fail("is not a BMP file");
    }
    const uint32_t header_size = read_u32(file, file_header_size);
    if (header_size != core_header_size && header_size < info_header_size) {
        fail("has an unknown header size " + std::to_string(header_size));
    }
    if (file.size() < file_header_size + uint64_t{header_size}) {
        fail("is cut short inside its header");
    }
    const BitmapShape shape = read_shape(file, header_size);
    if (shape.width == 0 || shape.height == 0 || shape.planes != 1 ||
        !valid_depth(shape.bits_per_pixel)) {
        fail("has an invalid size, plane count or colour depth");
    }
    const uint64_t header_end = file_header_size + uint64_t{header_size} + shape.colour_table_bytes;
    const uint64_t pixels_start = read_u32(file, 10);
    const uint64_t pixels_size = pixel_bytes(shape);
    // The sum cannot wrap round in 64 bits, as the width stays below 2^31, the height is at most
    // 2^31 and the depth was limited to 32 bits above.
    if (header_end > file.size() || pixels_start < header_end ||
        pixels_start + pixels_size > file.size()) {
        fail("is cut short: its colour table or pixels end past the end of the file");
    }
    // A packed bitmap has its pixels right after the colour table, wherever the file kept them.
    std::vector<std::byte> resource(file.begin() + file_header_size, file.begin() + header_end);
    resource.insert(resource.end(), file.begin() + static_cast<ptrdiff_t>(pixels_start),
                    file.begin() + static_cast<ptrdiff_t>(pixels_start + pixels_size));
    return resource;
}

}  // namespace rc
