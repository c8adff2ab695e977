/*
 * Computes how many bytes of the shared block belong to a request and to its answer, and moves
 * words, longs and text in and out of it. Sizes come from the request code or from the text's NUL
 * and are cut to the block; numbers are stored low byte first.
 */
#include "standins/velora/request_payload.h"

#include <algorithm>
#include <cstring>

#include "hostlink/wire.h"

namespace velora_host {

namespace {

// Record sizes of the requests whose payload is fixed, by code.
size_t fixed_size(uint16_t code) {
    switch (code) {
        case REQ_PUTCH:
        case REQ_COLOR:
        case REQ_46:
            return 1;
        case REQ_01:
        case REQ_02:
        case REQ_WIDTH:
        case REQ_10:
        case REQ_GETKEY:
        case REQ_19:
        case REQ_ARGC:
        case REQ_23:
        case REQ_ARG_ERROR:
        case REQ_45:
        case REQ_47:
        case REQ_EXIT:
        case REQ_54:
            return 2;
        case REQ_03:
        case REQ_PROGRESS_START:
        case REQ_PROGRESS_STEP:
        case REQ_HANDSHAKE:
        case REQ_37:
            return 4;
        case REQ_27:
            return 45;
        case REQ_ARG:
        case REQ_GETLINE:
        case REQ_LISTED_FILE:
        case REQ_ARG_PATTERN:
        case REQ_ARG_FILE:
        case REQ_31:
        case REQ_32:
        case REQ_38:
        case REQ_42:
        case REQ_43:
        case REQ_51:
            return 80;
        case REQ_LIST_FILES:
            return 83;
        case REQ_ARGLINE:
        case REQ_SWITCHES:
            return 128;
        case REQ_41:
            return 142;
        case REQ_48:
        case REQ_49:
        case REQ_DISPLAY_NAME:
        case REQ_53:
            return 256;
        // An unlisted code has size 0: an empty payload and no room for an answer.
        default:
            return 0;
    }
}

// Without a NUL the whole block counts as text.
size_t text_length(Block block) {
    auto end = std::find(block.begin(), block.end(), 0);
    return static_cast<size_t>(end - block.begin());
}

}  // namespace

std::string_view payload_of(uint16_t code, Block block) {
    size_t size = 0;
    switch (code) {
        case REQ_PRINT:
        case REQ_PUTS:
        case REQ_ERROR:
            // "abc" gives 4 with its NUL; a 100-byte block without one gives 100, not 101.
            size = std::min(text_length(block) + 1, block.size());
            break;
        case REQ_ADJUST_TEXT:
        case REQ_56:
            size = text_length(block);
            break;
        default:
            size = std::min(fixed_size(code), block.size());
            break;
    }
    // The view points into the block, so writing an answer there changes it; copy what is needed
    // later.
    return {reinterpret_cast<const char*>(block.data()), size};
}

size_t answer_size(uint16_t code) {
    // The codes listed first carry a payload but take no answer. By default an answer may fill the
    // request's own record: REQ_ARG brings 80 bytes and may return 80.
    switch (code) {
        case REQ_03:
        case REQ_PUTCH:
        case REQ_COLOR:
        case REQ_PROGRESS_START:
        case REQ_PROGRESS_STEP:
        case REQ_46:
        case REQ_EXIT:
            return 0;
        case REQ_27:
            return 43;
        default:
            return fixed_size(code);
    }
}

uint16_t read_word(Block block, size_t offset) {
    // A word not wholly inside the block reads as 0: offset 2 in a 3-byte block needs 4 bytes.
    if (offset + 2 > block.size()) {
        return 0;
    }
    return static_cast<uint16_t>(block[offset] | (block[offset + 1] << 8));
}

int32_t read_long(Block block, size_t offset) {
    // Bytes FE FF FF FF give -2. The high half is shifted unsigned, and reads as 0 when the block
    // ends before it.
    return static_cast<int32_t>(read_word(block, offset) |
                                (static_cast<uint32_t>(read_word(block, offset + 2)) << 16));
}

std::string read_text(Block block, size_t offset, size_t limit) {
    // `limit` counts from the block's start, not from `offset`: offset 3 with limit 83 leaves at
    // most 80 characters.
    limit = std::min(limit, block.size());
    if (offset >= limit) {
        return {};
    }
    const char* start = reinterpret_cast<const char*>(block.data()) + offset;
    return std::string(start, strnlen(start, limit - offset));
}

void put_word(Block block, uint16_t value) {
    // The block must hold at least two bytes, and four for put_long().
    block[0] = static_cast<unsigned char>(value & 0xFF);
    block[1] = static_cast<unsigned char>(value >> 8);
}

void put_long(Block block, int32_t value) {
    put_word(block, static_cast<uint16_t>(value & 0xFFFF));
    put_word(block.subspan(2), static_cast<uint16_t>(static_cast<uint32_t>(value) >> 16));
}

void put_text(Block block, std::string_view text, size_t record_size) {
    // One byte is kept for the NUL: 100 characters in an 80-byte record become 79. Record and
    // block must not be empty, since 0 - 1 wraps, and `text` must not overlap the block, because
    // memcpy forbids it.
    size_t length = std::min({text.size(), record_size - 1, block.size() - 1});
    std::memcpy(block.data(), text.data(), length);
    block[length] = 0;
}

void put_none(Block block) {
    block[0] = 0xFF;
}

}  // namespace velora_host
