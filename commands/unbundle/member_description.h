// What the long-name and extended headers say about the members after them: a name, a link
// target and a size that replace the header's own fields.
#pragma once

#include <cstdint>

#include "tar_header.h"

struct MemberDescription {
    char name[MEMBER_NAME_SIZE];  // empty when not given
    char link_target[MEMBER_NAME_SIZE];
    int64_t size;  // -1 when the size is not a number that fits 63 bits
    int has_size;
};

void clear_description(MemberDescription* description);

// Takes the data of a long-name or long-link header (the name, normally ended by a NUL) as the
// description's name or link target. Returns a text naming the damage, or nullptr.
const char* take_long_name(const char* data, int32_t length, char type_flag,
                           MemberDescription* description);

// Takes the "path", "linkpath" and "size" records of an extended header's data, records of the
// form "LEN key=value\n" where LEN counts the whole record; other keys are passed over. An empty
// value gives nothing. Returns a text naming the damage, or nullptr.
const char* take_extended_records(const char* data, int32_t length, MemberDescription* description);

// Replaces the member's fields by what the global description, then the member's own, gives.
void apply_descriptions(const MemberDescription* global, const MemberDescription* own,
                        TarMember* member);
