// Walking an open archive block by block, with the host's progress indicator following the
// position in the archive.
#pragma once

#include <cstdint>

#include "member_description.h"
#include "tar_header.h"

struct TarArchive {
    const char* path;  // full and upper-case
    int handle;
    uint32_t length;
    uint32_t position;
    MemberDescription global;  // from global extended headers, for every later member
    MemberDescription next;    // from the headers in front of the next member
    int awaiting_member;       // 1 once a header has described a member still to come
    // 1 once the walk met data that lies beyond 4 GB into the archive, where no DOS file
    // position reaches: the walk ends there as at the end of the archive.
    int out_of_reach;
};

// Reads the next 512-byte header: 1 for a header, 0 at the end of the archive (the end of the
// file, a read error or a header starting with NUL), -1 when the file ends inside a header,
// which is reported as damage. The member's path is not formed.
int read_header(TarArchive* archive, TarMember* member);

// The zero bytes that follow a member's data up to the next 512-byte boundary.
int32_t member_padding(int32_t size);

// Reports "Damaged archive: <what><name>".
void report_damage(const char* what, const char* name);

// 1 when the member's data lies inside the archive; otherwise the damage, or data beyond 4 GB
// into the archive (out_of_reach), is reported and the archive cannot be walked further.
int member_data_present(TarArchive* archive, const TarMember* member);

// 1 unless the member's data would reach beyond 4 GB into the archive: then that is reported,
// naming the member, and out_of_reach set.
int member_within_reach(TarArchive* archive, const TarMember* member);

// Moves on over `count` archive bytes in steps that DOS seeks can take; 0 when that would lead
// beyond 4 GB into the archive (out_of_reach is then set, nothing moved).
int skip_archive_span(TarArchive* archive, uint64_t count);

// Moves on over archive bytes that are not read, as one progress step.
void skip_archive_bytes(TarArchive* archive, int32_t count);

// Reads exactly `count` bytes at the current position: 1 on success.
int read_archive_bytes(TarArchive* archive, char* buffer, uint16_t count);
