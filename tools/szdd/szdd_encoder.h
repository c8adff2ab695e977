// Compresses data into the classic single-file compressed format that the platform's LZ
// expansion reads: LZSS over the 4096-byte ring of blanks, longest matches found through hash
// chains, with one step of lazy matching (a literal is taken when the next byte starts a longer
// match).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ext/lzexpand/szdd_format.h"

namespace velora_tools {

// The whole compressed file: header (recording `replaced_character` and the data's length) and
// the compressed data.
std::vector<uint8_t> compress_szdd(std::span<const uint8_t> data, uint8_t replaced_character);

}  // namespace velora_tools
