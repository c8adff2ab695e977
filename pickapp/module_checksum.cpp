/*
 * Finds the checksum record in a module's bytes, computes the file's CRC-32 and reads the stored
 * one. The offset from the search feeds both other functions, which need it to be non-negative.
 */
#include "pickapp/module_checksum.h"

#include <cstring>

long checksum_value_offset(const uint8_t* bytes, size_t size, const char* tag) {
    long found = -1;
    // Stops where a whole record of 20 bytes no longer fits, so the value after a found tag is
    // always inside the file.
    for (size_t at = 0; at + sizeof(ChecksumRecord) <= size; ++at) {
        if (bytes[at] == static_cast<uint8_t>(tag[0]) &&
            std::memcmp(bytes + at, tag, CHECKSUM_TAG_SIZE) == 0) {
            if (found >= 0) {
                return -1;
            }
            found = static_cast<long>(at + CHECKSUM_TAG_SIZE);
        }
    }
    return found;
}

uint32_t module_checksum(const uint8_t* bytes, size_t size, size_t value_offset) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        // Zeroed so that stamping the value does not change the checksum.
        uint8_t byte = i >= value_offset && i < value_offset + 4 ? 0 : bytes[i];
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

uint32_t stored_checksum(const uint8_t* bytes, size_t value_offset) {
    return static_cast<uint32_t>(bytes[value_offset]) |
           static_cast<uint32_t>(bytes[value_offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[value_offset + 2]) << 16 |
           static_cast<uint32_t>(bytes[value_offset + 3]) << 24;
}
