#include "tar_header.h"

#include <cstring>

#include "member_path.h"

static const int SIZE_OFFSET = 124;
static const int TIME_OFFSET = 136;
static const int NUMBER_LENGTH = 12;
static const int TYPE_OFFSET = 156;
static const int LINK_OFFSET = 157;

static int is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int32_t parse_octal(const char* field, int length) {
    while (length > 0 && is_white_space(*field)) {
        ++field;
        --length;
    }
    if (length == 0) {
        return -1;
    }
    // Twelve digits overflow 32 bits; the value wraps as the 32-bit sum did.
    uint32_t value = 0;
    while (length > 0 && *field >= '0' && *field <= '7') {
        value = value * 8 + static_cast<uint32_t>(*field - '0');
        ++field;
        --length;
    }
    if (length > 0 && *field != '\0' && !is_white_space(*field)) {
        return -1;
    }
    return static_cast<int32_t>(value);
}

// A text field that fills its whole width has no NUL of its own.
static void copy_text_field(char* to, const char* field) {
    std::memcpy(to, field, TAR_NAME_LENGTH);
    to[TAR_NAME_LENGTH] = '\0';
}

void decode_header(const char* header, TarMember* member) {
    copy_text_field(member->name, header);
    copy_text_field(member->link_target, header + LINK_OFFSET);
    member->type_flag = header[TYPE_OFFSET];
    member->size = parse_octal(header + SIZE_OFFSET, NUMBER_LENGTH);
    member->time = parse_octal(header + TIME_OFFSET, NUMBER_LENGTH);
    member->is_directory = form_member_path(member->name, member->path);
}
