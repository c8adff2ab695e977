// The classic single-file compressed format: a 14-byte header ("SZDD", four fixed bytes, the
// mode "A", the name character that "_" replaced, the expanded length) and LZSS data over a
// 4096-byte ring of blanks whose write position starts 16 bytes before its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform::lz {

inline constexpr size_t szdd_header_size = 14;
inline constexpr size_t szdd_ring_size = 4096;
inline constexpr size_t szdd_ring_start = szdd_ring_size - 16;
inline constexpr size_t szdd_min_match = 3;
inline constexpr size_t szdd_max_match = 18;
inline constexpr std::array<uint8_t, 8> szdd_signature = {0x53, 0x5A, 0x44, 0x44,
                                                          0x88, 0xF0, 0x27, 0x33};
inline constexpr uint8_t szdd_mode_a = 0x41;

struct SzddHeader {
    uint8_t replaced_character = 0;  // 0: not recorded
    uint32_t expanded_length = 0;
};

enum class HeaderKind { Plain, Compressed, UnknownMode };

// What the first bytes of a file say; `header` is filled for a compressed file. Fewer than 14
// bytes, or another signature, is a plain file.
HeaderKind read_szdd_header(std::span<const uint8_t> first_bytes, SzddHeader& header);
std::array<uint8_t, szdd_header_size> szdd_header_bytes(const SzddHeader& header);

// The expanded form's name: a trailing "_" replaced by the recorded character, upper-cased when
// the name holds no lower-case letter; otherwise the name itself.
std::string expanded_name(std::string_view name, const SzddHeader& header);
// The compressed form's name and the character it replaces: "VELORA.EXE" → "VELORA.EX_" and
// 'E'; a name whose extension has three characters loses its last, a shorter one gains "_".
std::string compressed_name(std::string_view name, uint8_t& replaced_character);

enum class ExpandResult { Done, ReadFailed, WriteFailed, Truncated };

// Reads compressed data (after the header) from `read` until it ends or `expanded_length` bytes
// came out, writing the output to `write` in blocks. `read` returns the bytes it put in the span
// (0 at the end, -1 on failure); `write` returns false when it could not write everything.
class SzddExpander {
  public:
    using Read = std::function<ptrdiff_t(std::span<uint8_t>)>;
    using Write = std::function<bool(std::span<const uint8_t>)>;

    ExpandResult expand(const Read& read, const Write& write, uint32_t expanded_length);
    uint64_t written() const { return written_; }

  private:
    uint64_t written_ = 0;
};

}  // namespace platform::lz
