// Tar archives built byte by byte for the tests: headers with a correct checksum, data padded to
// the next 512-byte boundary, and fields that can be spoiled on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace unbundle_testing {

struct TarEntry {
    TarEntry(std::string member_name, std::string member_data = "", char type_flag = '0',
             int64_t seconds = 0, std::string link_target = "")
        : name(std::move(member_name)),
          data(std::move(member_data)),
          type(type_flag),
          time(seconds),
          link(std::move(link_target)) {}

    std::string name;  // up to 100 bytes; exactly 100 leaves the field without a NUL
    std::string data;
    char type;
    int64_t time;
    std::string link;
    std::optional<std::string> size_field;  // the raw 12 bytes instead of the data's size
    std::optional<std::string> prefix;      // a POSIX ustar header's prefix field
};

inline TarEntry with_size_field(TarEntry entry, std::string field) {
    entry.size_field = std::move(field);
    return entry;
}

// A POSIX ustar header, whose prefix field goes in front of the name.
inline TarEntry with_prefix(TarEntry entry, std::string prefix) {
    entry.prefix = std::move(prefix);
    return entry;
}

// A long-name header ('L') or long-link header ('K') holding `name` and its NUL.
TarEntry long_name_entry(const std::string& name, char type = 'L');
// One extended header record, "LEN key=value\n", LEN counting the whole record.
std::string pax_record(const std::string& key, const std::string& value);
// An extended header ('x', or 'g' for a global one) of such records.
TarEntry extended_entry(const std::vector<std::pair<std::string, std::string>>& records,
                        char type = 'x');

std::string tar_header(const TarEntry& entry);
// The header, the data and its padding.
std::string tar_member(const TarEntry& entry);
// The two zero blocks that end an archive.
std::string tar_end();

}  // namespace unbundle_testing
