// The fields of a tar header that the archive reader uses, and the octal number parse.
#pragma once

#include <cstdint>

inline constexpr int TAR_BLOCK = 512;
inline constexpr int TAR_NAME_LENGTH = 100;
inline constexpr int TAR_PREFIX_LENGTH = 155;
// Names and link targets of up to 4095 bytes, the longest path a host file system takes; longer
// ones come only from the long-name and extended headers, never from the header fields.
inline constexpr int MEMBER_NAME_SIZE = 4096;
// Every converted component is at most one character longer than the component, and each
// separator stands for at least one "/", so a path formed from a name stays below twice its size.
inline constexpr int MEMBER_PATH_SIZE = 2 * MEMBER_NAME_SIZE;

// The type flags of the headers that describe the member after them instead of being members.
inline constexpr char TYPE_LONG_NAME = 'L';
inline constexpr char TYPE_LONG_LINK = 'K';
inline constexpr char TYPE_EXTENDED = 'x';
inline constexpr char TYPE_GLOBAL_EXTENDED = 'g';

struct TarMember {
    char name[MEMBER_NAME_SIZE];  // the raw member name, with the ustar prefix in front of it
    char link_target[MEMBER_NAME_SIZE];
    char type_flag;
    int32_t size;       // -1 when the size is not readable or does not fit 31 bits
    int64_t full_size;  // the size the headers give, also beyond 31 bits; -1 when not readable
    int32_t time;       // seconds since 1970
    int is_directory;
    char path[MEMBER_PATH_SIZE];  // the member's DOS path below the current directory
};

// The number in an octal text field of `length` bytes: leading white space skipped, digits taken
// until the field ends; -1 when the field is blank or the digits are followed by anything but
// a NUL or white space.
int32_t parse_octal(const char* field, int length);

// The size field: octal digits as for parse_octal but in 64 bits, or the base-256 form (first
// byte 0x80, then the big-endian value) that archivers write for sizes of 8 GB and more; -1
// when the field is no number or a negative one.
int64_t parse_size_field(const char* field, int length);

// Sets the member's size and full size from the size its headers give (-1 for none readable).
void set_member_size(TarMember* member, int64_t size);

// Fills the member's name, link target, type, size and time from a 512-byte header block. A
// POSIX ustar header's prefix field is joined to the name with a "/".
void decode_header(const char* header, TarMember* member);

// 1 for the long-name and extended headers, which are no members of their own.
int is_describing_header(char type_flag);

// Forms the member's DOS path and directory mark from its (final) name.
void form_path_of_member(TarMember* member);
