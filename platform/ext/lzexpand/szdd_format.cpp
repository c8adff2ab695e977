/*
 * Reads and builds the header, maps names between the plain and compressed forms, and expands the
 * LZSS data. The expander pulls bytes through InputBlocks, sends each output byte both to the ring
 * and to an output block, and hands full blocks to the caller's write function. Matches are copied
 * out of the ring, so the ring and the output must advance together. The recorded length, not the
 * end of the data, decides when expansion is complete.
 */
#include "ext/lzexpand/szdd_format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace platform::lz {

HeaderKind read_szdd_header(std::span<const uint8_t> first_bytes, SzddHeader& header) {
    if (first_bytes.size() < szdd_header_size ||
        !std::equal(szdd_signature.begin(), szdd_signature.end(), first_bytes.begin())) {
        return HeaderKind::Plain;
    }
    if (first_bytes[8] != szdd_mode_a) {
        return HeaderKind::UnknownMode;
    }
    // The header is filled only from here on, so for the other two kinds it keeps what the caller
    // had in it. The length is stored low byte first: 00 01 00 00 is 256.
    header.replaced_character = first_bytes[9];
    header.expanded_length =
        static_cast<uint32_t>(first_bytes[10]) | static_cast<uint32_t>(first_bytes[11]) << 8 |
        static_cast<uint32_t>(first_bytes[12]) << 16 | static_cast<uint32_t>(first_bytes[13]) << 24;
    return HeaderKind::Compressed;
}

std::array<uint8_t, szdd_header_size> szdd_header_bytes(const SzddHeader& header) {
    std::array<uint8_t, szdd_header_size> bytes{};
    std::copy(szdd_signature.begin(), szdd_signature.end(), bytes.begin());
    bytes[8] = szdd_mode_a;
    bytes[9] = header.replaced_character;
    for (int i = 0; i < 4; ++i) {
        bytes[10 + i] = static_cast<uint8_t>(header.expanded_length >> (8 * i));
    }
    return bytes;
}

std::string expanded_name(std::string_view name, const SzddHeader& header) {
    std::string result(name);
    if (header.replaced_character == 0 || result.empty() || result.back() != '_') {
        return result;
    }
    // The whole string is searched, folders included, and the casts to unsigned char keep
    // characters from 0x80 up within the range the ctype functions accept.
    bool lower_case_name = std::any_of(result.begin(), result.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) != 0;
    });
    char replaced = static_cast<char>(header.replaced_character);
    result.back() = lower_case_name
                        ? replaced
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(replaced)));
    return result;
}

std::string compressed_name(std::string_view name, uint8_t& replaced_character) {
    std::string result(name);
    size_t base_start = result.find_last_of("/\\:");
    // The search for the dot starts after the last separator, so "A.B\README" has no extension and
    // becomes "A.B\README._".
    base_start = base_start == std::string::npos ? 0 : base_start + 1;
    size_t dot = result.find('.', base_start);
    replaced_character = 0;
    if (dot == std::string::npos) {
        return result + "._";
    }
    // "A.C" has 3 - 1 - 1 = 1 character after the dot and becomes "A.C_". Nothing was replaced, so
    // the character stays 0.
    if (result.size() - dot - 1 < 3) {
        return result + "_";
    }
    replaced_character = static_cast<uint8_t>(result.back());
    result.back() = '_';
    return result;
}

namespace {

// The compressed bytes, read in large blocks.
class InputBlocks {
  public:
    explicit InputBlocks(const SzddExpander::Read& read) : read_(read), block_(1 << 16) {}

    // False at the end of the data or when reading failed (then failed() says so).
    bool next(uint8_t& byte) {
        // Both positions start at 0, so the first call fills the block.
        if (at_ == size_ && !refill()) {
            return false;
        }
        byte = block_[at_++];
        return true;
    }
    bool failed() const { return failed_; }

  private:
    bool refill() {
        ptrdiff_t got = read_(block_);
        if (got <= 0) {
            failed_ = got < 0;
            return false;
        }
        at_ = 0;
        size_ = static_cast<size_t>(got);
        return true;
    }

    // Only a reference is held, so the caller's function must outlive this object.
    const SzddExpander::Read& read_;
    std::vector<uint8_t> block_;
    size_t at_ = 0;
    size_t size_ = 0;
    bool failed_ = false;
};

}  // namespace

ExpandResult SzddExpander::expand(const Read& read, const Write& write, uint32_t expanded_length) {
    InputBlocks input(read);
    std::array<uint8_t, szdd_ring_size> ring;
    // A match may point at ring positions not yet written, and those must yield blanks.
    ring.fill(' ');
    size_t ring_at = szdd_ring_start;
    std::vector<uint8_t> output(1 << 16);
    size_t output_at = 0;
    uint64_t remaining = expanded_length;
    written_ = 0;

    auto flush = [&] {
        bool ok = write(std::span<const uint8_t>(output.data(), output_at));
        written_ += output_at;
        output_at = 0;
        return ok;
    };
    // Callers check that remaining is above 0 before each call. A full block is flushed at once,
    // which leaves room for the next byte.
    auto emit = [&](uint8_t byte) {
        ring[ring_at] = byte;
        ring_at = (ring_at + 1) & (szdd_ring_size - 1);
        output[output_at++] = byte;
        --remaining;
        return output_at < output.size() || flush();
    };

    uint8_t flags = 0;
    while (remaining > 0 && input.next(flags)) {
        // One flag byte governs up to eight items, lowest bit first: 1 is a literal byte, 0 a
        // two-byte match.
        for (int bit = 0; bit < 8 && remaining > 0; ++bit, flags >>= 1) {
            uint8_t first = 0;
            if (!input.next(first)) {
                break;
            }
            if (flags & 1) {
                if (!emit(first)) {
                    return ExpandResult::WriteFailed;
                }
                continue;
            }
            uint8_t second = 0;
            if (!input.next(second)) {
                break;
            }
            // The high half of the second byte gives bits 8 to 11 of the ring position and the low
            // half the length less 3. F0 F5 means position 0xFF0, which is 4080, and length 5 + 3
            // = 8.
            size_t from = first | (static_cast<size_t>(second & 0xF0) << 4);
            size_t length = (second & 0x0F) + szdd_min_match;
            // Copying byte by byte lets a match overlap its own output: after "A" at 4080, a match
            // from 4080 of length 5 adds five more. A match that runs past the recorded length is
            // cut there.
            for (size_t i = 0; i < length && remaining > 0; ++i) {
                if (!emit(ring[(from + i) & (szdd_ring_size - 1)])) {
                    return ExpandResult::WriteFailed;
                }
            }
        }
    }
    // What came out before the data ended is still written, and a failure to write it outranks a
    // read failure or a truncated file.
    if (output_at > 0 && !flush()) {
        return ExpandResult::WriteFailed;
    }
    if (input.failed()) {
        return ExpandResult::ReadFailed;
    }
    return remaining > 0 ? ExpandResult::Truncated : ExpandResult::Done;
}

}  // namespace platform::lz
