// The shared block as the host reads and answers it: which bytes a request carries, and
// answers written so that they never leave their record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velora_host {

using Block = std::span<unsigned char>;

// The bytes of the block that request `code` carries. Text requests end at their NUL (included);
// the text of the adjust requests has none and ends at the first NUL already in the block.
std::string_view payload_of(uint16_t code, Block block);

// The size of the record a request's answer may fill (0: the request takes no answer).
size_t answer_size(uint16_t code);

uint16_t read_word(Block block, size_t offset = 0);
int32_t read_long(Block block, size_t offset = 0);
// Text from `offset` up to its NUL or the end of the record (`limit` bytes from the start).
std::string read_text(Block block, size_t offset, size_t limit);

void put_word(Block block, uint16_t value);
void put_long(Block block, int32_t value);
// Text and its NUL, cut to fit a record of `record_size` bytes.
void put_text(Block block, std::string_view text, size_t record_size);
// The marker of the indexed answers for "no such item".
void put_none(Block block);

}  // namespace velora_host
