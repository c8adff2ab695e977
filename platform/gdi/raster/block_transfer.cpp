/*
 * Combines a source block, a pattern and the destination's pixels under a raster operation, with
 * stretching and mirroring. transfer_block normalises the signed boxes and clips the destination;
 * without a source it writes directly. Otherwise SourceRows works out which source row and column
 * each visible pixel reads, and write_rows fetches those rows and passes each clip span to
 * write_span. Pixels whose source position is unreadable are left as they were.
 */
#include "gdi/raster/block_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "gdi/raster/raster_op.h"

namespace platform::gdi {

namespace {

// One axis of a box with its sign taken out, so the rest of the code deals with ascending ranges
// and a separate direction flag.
struct Extent {
    int32_t start = 0;  // first covered coordinate
    int32_t size = 0;   // ≥ 0
    bool reversed = false;
};

Extent extent_of(int32_t position, int32_t size) {
    // Position 10 with size −4 covers 6..9, reversed.
    return size >= 0 ? Extent{position, size, false} : Extent{position + size, -size, true};
}

// For each destination coordinate in [low, high), the source coordinate it reads, or −1 when
// that lies outside [first, limit).
std::vector<int32_t> source_map(const Extent& dest, const Extent& source, int32_t low, int32_t high,
                                int32_t first, int32_t limit) {
    std::vector<int32_t> map(size_t(std::max(high - low, 0)));
    // Two reversed axes cancel out; only a difference in direction mirrors the image.
    bool mirror = dest.reversed != source.reversed;
    for (size_t i = 0; i < map.size(); ++i) {
        // Counted from the start of the whole block, not of the clipped part, so clipping never
        // shifts or rescales the image.
        int64_t offset = low + int64_t(i) - dest.start;
        if (mirror) {
            offset = dest.size - 1 - offset;
        }
        // Stretching 2 pixels to 4 reads offsets 0, 0, 1, 1; shrinking 4 to 2 reads 0 and 2. The
        // product is taken in 64 bits because two 32-bit sizes can overflow. The destination size
        // can't be 0, as an empty area returns before this.
        int64_t s = source.start + offset * source.size / dest.size;
        map[i] = s >= first && s < limit ? int32_t(s) : -1;
    }
    return map;
}

// The source values for each row of the visible destination block, converted to the
// destination format. Within one surface the whole block is copied first, so that writing never
// reads what it already overwrote; between surfaces rows are read as they are written, straight
// from the source when no conversion or stretching is needed.
class SourceRows {
  public:
    // The area must not be empty: front and back are read from columns_ below, and row takes an
    // empty staged_ to mean that the surfaces differ.
    SourceRows(const BlockSource& source, const Extent& dest_x, const Extent& dest_y,
               const Rect& area, bool same_surface)
        : source_(source), area_(area) {
        Extent source_x = extent_of(source.box.x, source.box.width);
        Extent source_y = extent_of(source.box.y, source.box.height);
        Rect readable = source.readable.intersect(source.surface.bounds());
        columns_ =
            source_map(dest_x, source_x, area.left, area.right, readable.left, readable.right);
        rows_ = source_map(dest_y, source_y, area.top, area.bottom, readable.top, readable.bottom);
        all_columns_ = std::find(columns_.begin(), columns_.end(), -1) == columns_.end();
        // Steps between columns are either all at most 1 or all at least 1, so a total distance of
        // size − 1 means consecutive columns. A mirrored row of several columns gives a negative
        // distance and fails.
        straight_ = source.conversion.identity() && all_columns_ &&
                    columns_.back() - columns_.front() == int32_t(columns_.size()) - 1;
        if (same_surface) {
            staged_.assign(size_t(area.width()) * size_t(area.height()), 0);
            for (size_t i = 0; i < rows_.size(); ++i) {
                // Unreadable rows stay zero in the copy; write_rows skips them, so those zeros are
                // never drawn.
                if (rows_[i] >= 0) {
                    convert_row(rows_[i], &staged_[i * columns_.size()]);
                }
            }
        } else if (!straight_) {
            row_buffer_.assign(columns_.size(), 0);
        }
    }

    bool readable_row(int32_t y) const { return rows_[size_t(y - area_.top)] >= 0; }
    bool readable_column(int32_t x) const { return columns_[size_t(x - area_.left)] >= 0; }
    bool all_columns() const { return all_columns_; }

    // Values for the destination row, indexed from area.left; the row must be readable.
    const uint32_t* row(int32_t y) {
        size_t i = size_t(y - area_.top);
        if (!staged_.empty()) {
            return &staged_[i * columns_.size()];
        }
        if (straight_) {
            // Points into the source surface at the first column, so that index 0 means area.left,
            // as it does in the two buffers.
            return &source_.surface.row(rows_[i])[size_t(columns_.front())];
        }
        // The buffer is shared by all rows, so the returned pointer holds good only until the next
        // call.
        convert_row(rows_[i], row_buffer_.data());
        return row_buffer_.data();
    }

  private:
    void convert_row(int32_t source_y, uint32_t* out) const {
        auto line = source_.surface.row(source_y);
        // Stretching within one format only picks the columns.
        if (source_.conversion.identity()) {
            for (size_t i = 0; i < columns_.size(); ++i) {
                int32_t sx = columns_[i];
                // The 0 only fills the place of an unreadable column; write_span must test
                // readable_column before using the value.
                out[i] = sx >= 0 ? line[size_t(sx)] : 0;
            }
            return;
        }
        for (size_t i = 0; i < columns_.size(); ++i) {
            int32_t sx = columns_[i];
            out[i] = sx >= 0 ? source_.conversion(line[size_t(sx)]) : 0;
        }
    }

    // Held by reference, so the source must outlive this object.
    const BlockSource& source_;
    Rect area_;
    std::vector<int32_t> columns_;
    std::vector<int32_t> rows_;
    bool all_columns_ = false;
    bool straight_ = false;
    std::vector<uint32_t> staged_;
    std::vector<uint32_t> row_buffer_;
};

void write_span(std::span<uint32_t> line, const Span& span, const uint32_t* source,
                int32_t source_left, const SourceRows& rows, uint32_t pattern, uint8_t rop,
                uint32_t mask) {
    // A plain copy needs neither the pattern nor the old pixel. It is allowed only when all
    // columns are readable, or the filler zeros would be copied too.
    if (rop == rop3_source_copy && rows.all_columns()) {
        std::copy(source + (span.left - source_left), source + (span.right - source_left),
                  line.begin() + span.left);
        return;
    }
    for (int32_t x = span.left; x < span.right; ++x) {
        if (rows.readable_column(x)) {
            uint32_t& pixel = line[size_t(x)];
            pixel = apply_rop3(rop, pattern, source[x - source_left], pixel, mask);
        }
    }
}

void write_rows(Painter& dest, const Rect& area, SourceRows& rows, uint32_t pattern, uint8_t rop) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        if (!rows.readable_row(y)) {
            continue;
        }
        const uint32_t* source = nullptr;
        auto line = dest.surface().row(y);
        dest.each_clip_span(y, area.left, area.right, [&](const Span& span) {
            // Fetched at the row's first visible span and kept for the others, so a fully clipped
            // row costs no conversion.
            source = source ? source : rows.row(y);
            write_span(line, span, source, area.left, rows, pattern, rop, dest.mask());
        });
    }
}

void write_without_source(Painter& dest, const Rect& area, uint32_t pattern, uint8_t rop) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        auto line = dest.surface().row(y);
        dest.each_clip_span(y, area.left, area.right, [&](const Span& span) {
            for (int32_t x = span.left; x < span.right; ++x) {
                uint32_t& pixel = line[size_t(x)];
                // With no source block, 0 stands in for the source operand.
                pixel = apply_rop3(rop, pattern, 0, pixel, dest.mask());
            }
        });
    }
}

}  // namespace

void transfer_block(Painter& dest, const SignedBox& box, const BlockSource* source,
                    uint32_t pattern, uint8_t rop) {
    Extent dest_x = extent_of(box.x, box.width);
    Extent dest_y = extent_of(box.y, box.height);
    // Clipping comes before any mapping, so tables and buffers are sized for the visible part
    // only.
    Rect area =
        Rect{dest_x.start, dest_y.start, dest_x.start + dest_x.size, dest_y.start + dest_y.size}
            .intersect(dest.clip_box());
    if (area.empty()) {
        return;
    }
    if (!source) {
        write_without_source(dest, area, pattern, rop);
        return;
    }
    // An empty source has no pixels to read, so the destination stays unchanged.
    if (source->box.width == 0 || source->box.height == 0) {
        return;
    }
    // Surfaces are compared by address; the same one on both sides makes SourceRows copy the block
    // before write_rows changes anything.
    SourceRows rows(*source, dest_x, dest_y, area, &source->surface == &dest.surface());
    write_rows(dest, area, rows, pattern, rop);
}

}  // namespace platform::gdi
