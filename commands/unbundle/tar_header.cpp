#include "tar_header.h"

#include <cstring>

#include "member_path.h"

static const int SIZE_OFFSET = 124;
static const int TIME_OFFSET = 136;
static const int NUMBER_LENGTH = 12;
static const int TYPE_OFFSET = 156;
static const int LINK_OFFSET = 157;
static const int MAGIC_OFFSET = 257;
static const int PREFIX_OFFSET = 345;
// The POSIX magic with its NUL; the older form "ustar  " keeps other fields where the prefix is.
static const char POSIX_MAGIC[] = "ustar";

static int is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips leading white space and takes octal digits while the field lasts; 0 when the field is
// blank or the digits are followed by anything but a NUL or white space. Twelve digits take 36
// bits at most.
static int read_octal(const char* field, int length, uint64_t* value) {
    while (length > 0 && is_white_space(*field)) {
        ++field;
        --length;
    }
    if (length == 0) {
        return 0;
    }
    *value = 0;
    while (length > 0 && *field >= '0' && *field <= '7') {
        *value = *value * 8 + static_cast<uint64_t>(*field - '0');
        ++field;
        --length;
    }
    return length == 0 || *field == '\0' || is_white_space(*field);
}

int32_t parse_octal(const char* field, int length) {
    uint64_t value = 0;
    // Twelve digits overflow 32 bits; the value wraps as the 32-bit sum did.
    return read_octal(field, length, &value) ? static_cast<int32_t>(static_cast<uint32_t>(value))
                                             : -1;
}

int64_t parse_size_field(const char* field, int length) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(field);
    uint64_t value = 0;
    if (bytes[0] == 0x80) {
        for (int i = 1; i < length; ++i) {
            if (value >> 55 != 0) {
                return -1;
            }
            value = value << 8 | bytes[i];
        }
        return value > INT64_MAX ? -1 : static_cast<int64_t>(value);
    }
    return read_octal(field, length, &value) ? static_cast<int64_t>(value) : -1;
}

void set_member_size(TarMember* member, int64_t size) {
    member->full_size = size;
    member->size = size >= 0 && size <= INT32_MAX ? static_cast<int32_t>(size) : -1;
}

// A text field that fills its whole width has no NUL of its own; the text is appended at `to`
// and its length returned.
static int append_text_field(char* to, const char* field, int width) {
    const char* end = static_cast<const char*>(std::memchr(field, '\0', width));
    int length = end ? static_cast<int>(end - field) : width;
    std::memcpy(to, field, length);
    to[length] = '\0';
    return length;
}

static void decode_name(const char* header, char* name) {
    int prefix_length = 0;
    if (std::memcmp(header + MAGIC_OFFSET, POSIX_MAGIC, sizeof POSIX_MAGIC) == 0) {
        prefix_length = append_text_field(name, header + PREFIX_OFFSET, TAR_PREFIX_LENGTH);
        if (prefix_length > 0) {
            name[prefix_length++] = '/';
        }
    }
    append_text_field(name + prefix_length, header, TAR_NAME_LENGTH);
}

void decode_header(const char* header, TarMember* member) {
    decode_name(header, member->name);
    append_text_field(member->link_target, header + LINK_OFFSET, TAR_NAME_LENGTH);
    member->type_flag = header[TYPE_OFFSET];
    set_member_size(member, parse_size_field(header + SIZE_OFFSET, NUMBER_LENGTH));
    member->time = parse_octal(header + TIME_OFFSET, NUMBER_LENGTH);
}

int is_describing_header(char type_flag) {
    return type_flag == TYPE_LONG_NAME || type_flag == TYPE_LONG_LINK ||
           type_flag == TYPE_EXTENDED || type_flag == TYPE_GLOBAL_EXTENDED;
}

void form_path_of_member(TarMember* member) {
    member->is_directory = form_member_path(member->name, member->path);
}
