// libFuzzer target: the first 512 bytes as a tar header, the rest as the data of a long-name or
// extended header in front of it (its first byte chooses which). Decoding and taking the records
// must stay inside their buffers, and the member path must be a relative DOS path of 8.3
// components of DOS name characters with no "." or ".." among them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "member_description.h"
#include "member_time.h"
#include "tar_header.h"

namespace {

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// Upper-case letters, digits and the other characters DOS names hold; the "." is checked apart.
bool is_dos_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!#$%&'()-@^_`{}~.", c));
}

void check_component(const char* start, size_t length) {
    require(length > 0);
    for (size_t i = 0; i < length; ++i) {
        require(is_dos_name_char(start[i]));
    }
    require(!(length == 1 && start[0] == '.'));
    require(!(length == 2 && start[0] == '.' && start[1] == '.'));
    const char* dot = static_cast<const char*>(std::memchr(start, '.', length));
    size_t name_length = dot ? static_cast<size_t>(dot - start) : length;
    require(name_length >= 1 && name_length <= 8);
    if (dot) {
        size_t extension_length = length - name_length - 1;
        require(extension_length <= 3);
        require(!std::memchr(dot + 1, '.', extension_length));
    }
}

void check_path(const char* path) {
    size_t length = std::strlen(path);
    require(length < MEMBER_PATH_SIZE);
    require(!std::strchr(path, '/'));
    const char* start = path;
    while (length > 0) {
        const char* end = std::strchr(start, '\\');
        size_t component = end ? static_cast<size_t>(end - start) : std::strlen(start);
        check_component(start, component);
        if (!end) {
            break;
        }
        start = end + 1;
    }
}

const char DESCRIBING_TYPES[] = {TYPE_LONG_NAME, TYPE_LONG_LINK, TYPE_EXTENDED,
                                 TYPE_GLOBAL_EXTENDED};

// Takes `data` as the data of the describing header that its first byte chooses.
void take_description(const char* data, int32_t length, MemberDescription* global,
                      MemberDescription* next) {
    char type = DESCRIBING_TYPES[static_cast<unsigned char>(data[0]) % 4];
    ++data;
    --length;
    if (type == TYPE_LONG_NAME || type == TYPE_LONG_LINK) {
        take_long_name(data, length, type, next);
    } else {
        take_extended_records(data, length, type == TYPE_EXTENDED ? next : global);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char header[TAR_BLOCK] = {};
    std::memcpy(header, data, size < sizeof header ? size : sizeof header);
    static TarMember member;
    decode_header(header, &member);
    require(std::strlen(member.name) <= TAR_PREFIX_LENGTH + 1 + TAR_NAME_LENGTH);
    require(std::strlen(member.link_target) <= TAR_NAME_LENGTH);
    if (size > sizeof header) {
        static MemberDescription global;
        static MemberDescription next;
        clear_description(&global);
        clear_description(&next);
        take_description(reinterpret_cast<const char*>(data) + sizeof header,
                         static_cast<int32_t>(size - sizeof header), &global, &next);
        apply_descriptions(&global, &next, &member);
    }
    require(std::strlen(member.name) < MEMBER_NAME_SIZE);
    require(std::strlen(member.link_target) < MEMBER_NAME_SIZE);
    form_path_of_member(&member);
    check_path(member.path);
    MemberDate shown;
    format_member_time(member.time, &shown);
    require(std::strlen(shown.date) == 9 && std::strlen(shown.time) == 5);
    return 0;
}
