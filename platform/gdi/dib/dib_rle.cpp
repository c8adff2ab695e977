/*
 * Expands run-length codes into rows laid out like those of an uncompressed DIB. The loop reads
 * codes two bytes at a time and steers a write cursor that starts at the first stored row; the row
 * buffer itself decides whether a pixel lands inside the picture.
 */
#include "gdi/dib/dib_rle.h"

#include "gdi/dib/dib_layout.h"

namespace platform::gdi {

namespace {

class RleRows {
  public:
    RleRows(int32_t width, int32_t height, int bits_per_pixel)
        : width_(width),
          height_(height),
          bits_(bits_per_pixel),
          stride_(dib_stride(width, bits_per_pixel)),
          rows_(stride_ * size_t(height), 0) {}

    void put(uint8_t index) {
        if (x_ >= 0 && x_ < width_ && y_ >= 0 && y_ < height_) {
            uint8_t& byte = rows_[size_t(y_) * stride_ + size_t(bits_ == 8 ? x_ : x_ / 2)];
            // The cursor moves only right and up, so each half byte is written at most once and
            // ORing into zeroed bytes is enough.
            byte = bits_ == 8 ? index : uint8_t(byte | (x_ % 2 ? index & 0xF : (index & 0xF) << 4));
        }
        // The cursor advances even for a dropped pixel, and a run past the right edge does not
        // wrap onto the next line.
        ++x_;
    }
    // The index of pixel k of a code's pair of nibbles or byte.
    uint8_t index_of(uint8_t value, size_t k) const {
        // In RLE4 the byte 0x5A gives the indices 5, 10, 5, 10 and so on, high half first.
        return bits_ == 8 ? value : uint8_t(k % 2 ? value & 0xF : value >> 4);
    }
    void next_line() {
        x_ = 0;
        ++y_;
    }
    void move(uint8_t right, uint8_t up) {
        x_ += right;
        y_ += up;
    }
    bool done() const { return y_ >= height_; }
    int bits() const { return bits_; }
    std::vector<uint8_t> take() { return std::move(rows_); }

  private:
    int32_t width_;
    int32_t height_;
    int bits_;
    size_t stride_;
    std::vector<uint8_t> rows_;
    int32_t x_ = 0;
    int32_t y_ = 0;
};

}  // namespace

std::vector<uint8_t> expand_rle(const uint8_t* data, size_t size, int32_t width, int32_t height,
                                int bits_per_pixel) {
    RleRows rows(width, height, bits_per_pixel);
    size_t i = 0;
    while (i + 1 < size && !rows.done()) {
        uint8_t count = data[i];
        uint8_t value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (size_t k = 0; k < count; ++k) {
                rows.put(rows.index_of(value, k));
            }
        } else if (value == 0) {
            rows.next_line();
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= size) {
                break;
            }
            rows.move(data[i], data[i + 1]);
            i += 2;
        } else {
            // An absolute stretch of `value` pixels, its bytes padded to a whole word.
            size_t bytes = rows.bits() == 8 ? value : (size_t(value) + 1) / 2;
            // The end of the data is checked for each pixel, so a stretch cut short still yields
            // the pixels it has.
            for (size_t k = 0; k < value && i + (rows.bits() == 8 ? k : k / 2) < size; ++k) {
                rows.put(rows.index_of(data[i + (rows.bits() == 8 ? k : k / 2)], k));
            }
            // Five RLE4 pixels fill 3 bytes, and the next code starts after 4.
            i += bytes + bytes % 2;
        }
    }
    return rows.take();
}

}  // namespace platform::gdi
