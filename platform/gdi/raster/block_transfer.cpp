#include "gdi/raster/block_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdi/raster/raster_op.h"

namespace platform::gdi {

namespace {

struct Extent {
    int32_t start = 0;  // first covered coordinate
    int32_t size = 0;   // ≥ 0
    bool reversed = false;
};

Extent extent_of(int32_t position, int32_t size) {
    return size >= 0 ? Extent{position, size, false} : Extent{position + size, -size, true};
}

// For each destination coordinate in [low, high), the source coordinate it reads, or −1 when
// that lies outside [first, limit).
std::vector<int32_t> source_map(const Extent& dest, const Extent& source, int32_t low, int32_t high,
                                int32_t first, int32_t limit) {
    std::vector<int32_t> map;
    map.reserve(size_t(std::max(high - low, 0)));
    bool mirror = dest.reversed != source.reversed;
    for (int32_t d = low; d < high; ++d) {
        int64_t offset = d - dest.start;
        if (mirror) {
            offset = dest.size - 1 - offset;
        }
        int64_t s = source.start + offset * source.size / dest.size;
        map.push_back(s >= first && s < limit ? int32_t(s) : -1);
    }
    return map;
}

// The source values for the visible destination block, converted to the destination format,
// with −1 columns and rows marked unreadable.
struct StagedBlock {
    Rect area;
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
    std::vector<uint32_t> values;

    const uint32_t* row(int32_t y) const {
        return &values[size_t(y - area.top) * size_t(area.width())];
    }
};

StagedBlock stage(const BlockSource& source, const Extent& dest_x, const Extent& dest_y,
                  const Rect& area) {
    Extent source_x = extent_of(source.box.x, source.box.width);
    Extent source_y = extent_of(source.box.y, source.box.height);
    Rect readable = source.readable.intersect(source.surface.bounds());
    StagedBlock block{
        area, source_map(dest_x, source_x, area.left, area.right, readable.left, readable.right),
        source_map(dest_y, source_y, area.top, area.bottom, readable.top, readable.bottom),
        std::vector<uint32_t>(size_t(area.width()) * size_t(area.height()))};
    const std::vector<int32_t>& columns = block.columns;
    bool straight = source.conversion.identity() && columns.front() >= 0 && columns.back() >= 0 &&
                    columns.back() - columns.front() == int32_t(columns.size()) - 1;
    uint32_t* out = block.values.data();
    for (int32_t sy : block.rows) {
        if (sy >= 0 && straight) {
            auto line = source.surface.row(sy).subspan(size_t(columns.front()), columns.size());
            std::copy(line.begin(), line.end(), out);
        } else if (sy >= 0) {
            auto line = source.surface.row(sy);
            for (size_t i = 0; i < columns.size(); ++i) {
                int32_t sx = columns[i];
                out[i] = sx >= 0 ? source.conversion(line[size_t(sx)]) : 0;
            }
        }
        out += area.width();
    }
    return block;
}

void write_staged(Painter& dest, const StagedBlock& block, uint32_t pattern, uint8_t rop) {
    const Rect& area = block.area;
    bool all_columns =
        std::find(block.columns.begin(), block.columns.end(), -1) == block.columns.end();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        if (block.rows[size_t(y - area.top)] < 0) {
            continue;
        }
        Span span = dest.clip_span(y, area.left, area.right);
        if (span.empty()) {
            continue;
        }
        const uint32_t* source = block.row(y);
        auto line = dest.surface().row(y);
        if (rop == rop3_source_copy && all_columns) {
            std::copy(source + (span.left - area.left), source + (span.right - area.left),
                      line.begin() + span.left);
            continue;
        }
        for (int32_t x = span.left; x < span.right; ++x) {
            if (block.columns[size_t(x - area.left)] >= 0) {
                uint32_t& pixel = line[size_t(x)];
                pixel = apply_rop3(rop, pattern, source[x - area.left], pixel, dest.mask());
            }
        }
    }
}

void write_without_source(Painter& dest, const Rect& area, uint32_t pattern, uint8_t rop) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        Span span = dest.clip_span(y, area.left, area.right);
        auto line = dest.surface().row(y);
        for (int32_t x = span.left; x < span.right; ++x) {
            uint32_t& pixel = line[size_t(x)];
            pixel = apply_rop3(rop, pattern, 0, pixel, dest.mask());
        }
    }
}

}  // namespace

void transfer_block(Painter& dest, const SignedBox& box, const BlockSource* source,
                    uint32_t pattern, uint8_t rop) {
    Extent dest_x = extent_of(box.x, box.width);
    Extent dest_y = extent_of(box.y, box.height);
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
    if (source->box.width == 0 || source->box.height == 0) {
        return;
    }
    write_staged(dest, stage(*source, dest_x, dest_y, area), pattern, rop);
}

}  // namespace platform::gdi
