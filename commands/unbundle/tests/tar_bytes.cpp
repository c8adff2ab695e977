/*
 * Builds tar headers and members in memory. tar_header() fills one 512-byte block field by field
 * and computes the checksum last, over the finished block; tar_member() adds data and padding, and
 * the entry helpers produce the special entries that carry long names and extended records. A
 * complete archive is a series of members followed by tar_end().
 */
#include "tar_bytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace unbundle_testing {

namespace {

constexpr size_t BLOCK = 512;

// Writes width - 1 digits with leading zeros and leaves the field's last byte as the NUL it
// already is: 5 in a field of 12 becomes "00000000005". The value must fit in those digits.
void put_octal(std::string& header, size_t offset, size_t width, uint64_t value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%0*llo", static_cast<int>(width - 1),
                  static_cast<unsigned long long>(value));
    header.replace(offset, width - 1, digits, width - 1);
}

// Longer text is cut at the field's width; shorter text leaves the NULs behind it.
void put_text(std::string& header, size_t offset, size_t width, const std::string& text) {
    header.replace(offset, std::min(width, text.size()), text, 0, std::min(width, text.size()));
}

}  // namespace

std::string tar_header(const TarEntry& entry) {
    std::string header(BLOCK, '\0');
    put_text(header, 0, 100, entry.name);
    put_octal(header, 100, 8, 0644);
    put_octal(header, 108, 8, 1000);
    put_octal(header, 116, 8, 1000);
    if (entry.size_field) {
        put_text(header, 124, 12, *entry.size_field);
    } else {
        put_octal(header, 124, 12, entry.data.size());
    }
    put_octal(header, 136, 12, static_cast<uint64_t>(entry.time));
    header[156] = entry.type;
    put_text(header, 157, 100, entry.link);
    if (entry.prefix) {
        // The length is explicit because of the NUL inside, and the literal is split because
        // "\000" would be read as a single character.
        put_text(header, 257, 8,
                 std::string("ustar\0"
                             "00",
                             8));
        put_text(header, 345, 155, *entry.prefix);
    } else {
        put_text(header, 257, 8, std::string("ustar  \0", 8));
    }
    // The checksum is defined with its own field taken as eight spaces, so they must be in place
    // before the sum.
    header.replace(148, 8, 8, ' ');
    unsigned sum = 0;
    for (char c : header) {
        // Without the cast, bytes from 0x80 up would count as negative where char is signed.
        sum += static_cast<unsigned char>(c);
    }
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%06o", sum);
    // Six digits and a NUL; the eighth byte remains a space.
    header.replace(148, 7, checksum, 7);
    return header;
}

TarEntry long_name_entry(const std::string& name, char type) {
    return {"././@LongLink", name + std::string(1, '\0'), type};
}

std::string pax_record(const std::string& key, const std::string& value) {
    std::string body = " " + key + "=" + value + "\n";
    // The length counts its own digits: one more digit when the total reaches a power of ten.
    size_t length = body.size() + std::to_string(body.size()).size();
    // For a body of 98 bytes the first guess is 98 + 2 = 100, which has three digits, so the
    // record is 101 long.
    length = body.size() + std::to_string(length).size();
    return std::to_string(length) + body;
}

TarEntry extended_entry(const std::vector<std::pair<std::string, std::string>>& records,
                        char type) {
    std::string data;
    for (const auto& [key, value] : records) {
        data += pax_record(key, value);
    }
    return {"PaxHeaders/member", data, type};
}

std::string tar_member(const TarEntry& entry) {
    std::string bytes = tar_header(entry) + entry.data;
    // The outer remainder makes the padding 0, not 512, when the data already ends on a block
    // boundary.
    bytes.append((BLOCK - bytes.size() % BLOCK) % BLOCK, '\0');
    return bytes;
}

std::string tar_end() {
    return std::string(2 * BLOCK, '\0');
}

}  // namespace unbundle_testing
