// The fields of a tar header that the archive reader uses, and the octal number parse.
#pragma once

#include <cstdint>

inline constexpr int TAR_BLOCK = 512;
inline constexpr int TAR_NAME_LENGTH = 100;
// Every converted component is at most one character longer than the component, and each
// separator stands for at least one "/", so a path formed from a 100-byte name stays below 200.
inline constexpr int MEMBER_PATH_SIZE = 200;

struct TarMember {
    char name[TAR_NAME_LENGTH + 1];  // the raw member name, cut at its field's end
    char link_target[TAR_NAME_LENGTH + 1];
    char type_flag;
    int32_t size;  // -1 when the field is not an octal number
    int32_t time;  // seconds since 1970
    int is_directory;
    char path[MEMBER_PATH_SIZE];  // the member's DOS path below the current directory
};

// The number in an octal text field of `length` bytes: leading white space skipped, digits taken
// until the field ends; -1 when the field is blank or the digits are followed by anything but
// a NUL or white space.
int32_t parse_octal(const char* field, int length);

// Fills the member from a 512-byte header block.
void decode_header(const char* header, TarMember* member);
