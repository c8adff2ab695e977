// Walking an open archive member by member, with the host's progress indicator following the
// position in the archive.
#pragma once

#include <cstdint>

#include "tar_header.h"

struct TarArchive {
    const char* path;  // full and upper-case
    int handle;
    uint32_t length;
    uint32_t position;
};

// Reads the next header: 1 for a member, 0 at the end of the archive (the end of the file, a
// read error or a header starting with NUL), -1 when the file ends inside a header, which is
// reported as damage.
int read_member(TarArchive* archive, TarMember* member);

// The zero bytes that follow a member's data up to the next 512-byte boundary.
int32_t member_padding(int32_t size);

// 1 when the member's data lies inside the archive; otherwise the damage is reported and the
// archive cannot be walked further.
int member_data_present(const TarArchive* archive, const TarMember* member);

// Moves on over archive bytes that are not read, as one progress step.
void skip_archive_bytes(TarArchive* archive, int32_t count);

// Reads exactly `count` bytes at the current position: 1 on success.
int read_archive_bytes(TarArchive* archive, char* buffer, uint16_t count);
