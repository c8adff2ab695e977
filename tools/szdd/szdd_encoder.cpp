/*
 * Turns data into a header followed by groups of literals and back references. The finder keeps
 * the blanks and the data in one text and links positions with equal hashes; the writer packs the
 * chosen items behind flag bytes. The main loop joins them, and each position must be inserted
 * before a later one is searched, or nearby matches are missed.
 */
#include "szdd_encoder.h"

#include <algorithm>
#include <array>

namespace velora_tools {

using namespace platform::lz;

namespace {

constexpr size_t hash_bits = 15;
// Bounds the work on repetitive data, where one chain may link thousands of positions; a longer
// match further back is then passed over.
constexpr size_t chain_limit = 512;

// The data behind the ring's initial blanks, so that a match may begin in them as the
// expander's ring holds them until they are overwritten.
class MatchFinder {
  public:
    explicit MatchFinder(std::span<const uint8_t> data)
        : text_(szdd_ring_size + data.size(), ' '),
          head_(size_t{1} << hash_bits, none),
          previous_(szdd_ring_size, none) {
        // The data must be in place before the blanks are inserted, because the hashes of the last
        // two blank positions take in the first data bytes.
        std::copy(data.begin(), data.end(), text_.begin() + szdd_ring_size);
        for (size_t at = 0; at < szdd_ring_size; ++at) {
            insert(at);
        }
    }

    size_t size() const { return text_.size(); }
    uint8_t at(size_t position) const { return text_[position]; }

    void insert(size_t position) {
        // The hash reads up to position + 2, so positions too near the end to start a match are
        // left out.
        if (position + szdd_min_match > text_.size()) {
            return;
        }
        size_t& head = head_[hash(position)];
        // A slot is reused one ring length later, when its old position is out of reach for new
        // matches.
        previous_[position & (szdd_ring_size - 1)] = head;
        head = position;
    }

    struct Match {
        size_t length = 0;
        size_t from = 0;
    };

    // The longest earlier match for the bytes at `position` (which is not yet inserted).
    Match longest(size_t position) const {
        Match best;
        // The position may equal the text's size, as after the last byte: the limit is then 0 and
        // no match is returned. It must not be below the ring size, or the subtraction for oldest
        // wraps.
        size_t limit = std::min(szdd_max_match, text_.size() - position);
        if (limit < szdd_min_match) {
            return best;
        }
        size_t oldest = position - szdd_ring_size;
        size_t candidate = head_[hash(position)];
        for (size_t steps = 0; candidate != none && candidate >= oldest && candidate < position &&
                               steps < chain_limit;
             ++steps) {
            size_t length = 0;
            // The match may run on into the bytes at position itself, so a run of one byte can be
            // copied from just one byte back.
            while (length < limit && text_[candidate + length] == text_[position + length]) {
                ++length;
            }
            // Only a strictly longer match replaces the best, so the nearest of equal ones is
            // kept.
            if (length > best.length) {
                best = {length, candidate};
                if (length == limit) {
                    break;
                }
            }
            size_t next = previous_[candidate & (szdd_ring_size - 1)];
            // Links lead strictly backward; none, being the largest size_t, ends the walk here as
            // well.
            if (next >= candidate) {
                break;
            }
            candidate = next;
        }
        return best.length >= szdd_min_match ? best : Match{};
    }

  private:
    static constexpr size_t none = static_cast<size_t>(-1);

    size_t hash(size_t position) const {
        uint32_t key = static_cast<uint32_t>(text_[position]) << 16 |
                       static_cast<uint32_t>(text_[position + 1]) << 8 | text_[position + 2];
        // The top 15 bits of the product index head_. Collisions cost only time, since the bytes
        // themselves are compared.
        return (key * 2654435761u) >> (32 - hash_bits);
    }

    std::vector<uint8_t> text_;
    std::vector<size_t> head_;
    std::vector<size_t> previous_;
};

// Groups of eight items behind a flag byte whose bits, lowest first, mark literals with 1.
class ItemWriter {
  public:
    explicit ItemWriter(std::vector<uint8_t>& out) : out_(out) {}

    void literal(uint8_t byte) {
        begin_item(true);
        out_.push_back(byte);
    }
    void reference(size_t ring_position, size_t length) {
        begin_item(false);
        out_.push_back(static_cast<uint8_t>(ring_position & 0xFF));
        // The second byte holds the position's top four bits above the length's excess over the
        // minimum, which must fit in four bits. Ring position 0xFF0 with an excess of 2 gives
        // 0xF0, 0xF2.
        out_.push_back(
            static_cast<uint8_t>(((ring_position >> 4) & 0xF0) | (length - szdd_min_match)));
    }

  private:
    void begin_item(bool is_literal) {
        if (count_ == 8) {
            count_ = 0;
        }
        if (count_ == 0) {
            // Kept as an index because out_ may reallocate as it grows; the flag byte is filled in
            // as its items arrive.
            flag_at_ = out_.size();
            out_.push_back(0);
        }
        if (is_literal) {
            out_[flag_at_] |= static_cast<uint8_t>(1u << count_);
        }
        ++count_;
    }

    std::vector<uint8_t>& out_;
    size_t flag_at_ = 0;
    int count_ = 0;
};

}  // namespace

std::vector<uint8_t> compress_szdd(std::span<const uint8_t> data, uint8_t replaced_character) {
    SzddHeader header{replaced_character, static_cast<uint32_t>(data.size())};
    std::array<uint8_t, szdd_header_size> header_bytes = szdd_header_bytes(header);
    std::vector<uint8_t> out(header_bytes.begin(), header_bytes.end());
    // Room for the worst case, all literals: one byte each and a flag byte for every eight or part
    // of eight.
    out.reserve(out.size() + data.size() + data.size() / 8 + 1);

    MatchFinder finder(data);
    ItemWriter items(out);
    size_t position = szdd_ring_size;
    // Empty data gives no match and skips the loop, leaving the header alone.
    MatchFinder::Match match = finder.longest(position);
    while (position < finder.size()) {
        finder.insert(position);
        MatchFinder::Match next = finder.longest(position + 1);
        if (match.length == 0 || next.length > match.length) {
            items.literal(finder.at(position));
            ++position;
            // The match found for the next byte is carried over, so it is not searched for again.
            match = next;
            continue;
        }
        // Ring positions run 16 bytes behind text positions: text position 4096 is ring 4080.
        items.reference((match.from - (szdd_ring_size - szdd_ring_start)) & (szdd_ring_size - 1),
                        match.length);
        // Starts at 1 because position itself was inserted above; the bytes covered must be
        // inserted too, so later matches can begin in them.
        for (size_t i = 1; i < match.length; ++i) {
            finder.insert(position + i);
        }
        position += match.length;
        match = finder.longest(position);
    }
    return out;
}

}  // namespace velora_tools
