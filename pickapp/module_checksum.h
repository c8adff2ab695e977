// The checksum that PICKAPP's module file carries of itself: a CRC-32 over the whole file with
// the four value bytes of its checksum record counted as zero. The build stamps the value into
// the record after linking (stamp/); at start-up the program recomputes it from its file.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t CHECKSUM_TAG_SIZE = 16;

struct ChecksumRecord {
    char tag[CHECKSUM_TAG_SIZE];  // finds the record in the file
    uint8_t value[4];             // little-endian, written by the stamp
};

// The offset of the record's value in the file's bytes, or -1 when the tag is not there exactly
// once.
long checksum_value_offset(const uint8_t* bytes, size_t size, const char* tag);
uint32_t module_checksum(const uint8_t* bytes, size_t size, size_t value_offset);
uint32_t stored_checksum(const uint8_t* bytes, size_t value_offset);
