// Any bytes as a compressed file: the expander never reads or writes out of bounds and never
// writes more than the length the header records. The same bytes, compressed and expanded
// again, come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "ext/lzexpand/szdd_format.h"
#include "szdd_encoder.h"

namespace {

using namespace platform::lz;

std::vector<uint8_t> expand(std::span<const uint8_t> file, uint32_t limit, ExpandResult& result) {
    std::vector<uint8_t> out;
    SzddHeader header;
    if (read_szdd_header(file, header) != HeaderKind::Compressed) {
        result = ExpandResult::Done;
        return out;
    }
    std::span<const uint8_t> data = file.subspan(szdd_header_size);
    SzddExpander expander;
    result = expander.expand(
        [&data](std::span<uint8_t> into) -> ptrdiff_t {
            size_t count = std::min(into.size(), data.size());
            std::memcpy(into.data(), data.data(), count);
            data = data.subspan(count);
            return static_cast<ptrdiff_t>(count);
        },
        [&out](std::span<const uint8_t> block) {
            out.insert(out.end(), block.begin(), block.end());
            return true;
        },
        std::min(header.expanded_length, limit));
    if (out.size() > std::min(header.expanded_length, limit)) {
        std::abort();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::span<const uint8_t> input(bytes, size);
    ExpandResult result;
    expand(input, 1 << 20, result);

    std::vector<uint8_t> compressed = velora_tools::compress_szdd(input, 'X');
    std::vector<uint8_t> back = expand(compressed, UINT32_MAX, result);
    if (result != ExpandResult::Done || back.size() != size ||
        (size > 0 && std::memcmp(back.data(), bytes, size) != 0)) {
        std::abort();
    }
    return 0;
}
