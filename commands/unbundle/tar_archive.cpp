/*
 * Walks an open archive with DOS reads and relative seeks, keeping `position` in step with the
 * handle so that length minus position gives the bytes left. A caller takes a block with
 * read_header, has the member's size checked by member_data_present, and only then reads or skips
 * its data and padding. Data past the reach of a DOS file position sets out_of_reach, which the
 * caller sees as a refusal.
 */
#include "tar_archive.h"

#include <cstdio>

#include "hostlink/hostlink.h"

// The largest DOS file position, and the length DOS gives any file that long or longer.
static const uint32_t DOS_REACH = 0xFFFFFFFF;

void report_damage(const char* what, const char* name) {
    char message[320];
    std::snprintf(message, sizeof message, "Damaged archive: %s%s", what, host_display_name(name));
    host_error(message);
}

int read_header(TarArchive* archive, TarMember* member) {
    // Compared by subtraction because position + 512 could wrap in 32 bits; the last position that
    // still takes a header is 0xFFFFFDFF.
    if (archive->position > DOS_REACH - TAR_BLOCK) {
        archive->out_of_reach = 1;
        return 0;
    }
    char header[TAR_BLOCK];
    UINT done = 0;
    if (dos_read(archive->handle, header, TAR_BLOCK, &done) != 0 || done == 0) {
        return 0;
    }
    archive->position += done;
    if (done < TAR_BLOCK) {
        host_error("Damaged archive: it ends inside a member header");
        return -1;
    }
    if (header[0] == '\0') {
        return 0;
    }
    host_progress_step(TAR_BLOCK);
    decode_header(header, member);
    return 1;
}

// A size of 600 leaves 88 bytes in its last block and so needs 424 of padding; 512 needs none.
int32_t member_padding(int32_t size) {
    int32_t rest = size % TAR_BLOCK;
    return rest == 0 ? 0 : TAR_BLOCK - rest;
}

// A negative size passes here, so that member_data_present can report it as unreadable instead.
int member_within_reach(TarArchive* archive, const TarMember* member) {
    // DOS tells no length beyond its largest file: an archive of that length may go on past it.
    if (member->size < 0 || archive->length != DOS_REACH ||
        static_cast<uint32_t>(member->size) <= archive->length - archive->position) {
        return 1;
    }
    char message[320];
    std::snprintf(message, sizeof message,
                  "Member skipped, it lies beyond 4 GB into the archive: %s",
                  host_display_name(member->name));
    host_error(message);
    archive->out_of_reach = 1;
    return 0;
}

int member_data_present(TarArchive* archive, const TarMember* member) {
    if (!member_within_reach(archive, member)) {
        return 0;
    }
    if (member->size < 0) {
        report_damage("no readable size for ", member->name);
        return 0;
    }
    if (static_cast<uint32_t>(member->size) > archive->length - archive->position) {
        report_damage("it ends inside ", member->name);
        return 0;
    }
    return 1;
}

int skip_archive_span(TarArchive* archive, uint64_t count) {
    // The sum is formed in 64 bits, so it cannot wrap to a small position as a 32-bit one would.
    if (archive->position + count > DOS_REACH) {
        archive->out_of_reach = 1;
        return 0;
    }
    while (count > 0) {
        // DOS seeks take a signed 32-bit distance: 3221225472 bytes go as 2147483647 and then
        // 1073741825.
        int32_t step = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
        skip_archive_bytes(archive, step);
        count -= static_cast<uint64_t>(step);
    }
    return 1;
}

void skip_archive_bytes(TarArchive* archive, int32_t count) {
    host_progress_step(count);
    DWORD position;
    if (dos_seek(archive->handle, count, DOS_SEEK_CUR, &position) == 0) {
        archive->position = position;
    }
}

int read_archive_bytes(TarArchive* archive, char* buffer, uint16_t count) {
    UINT done = 0;
    if (dos_read(archive->handle, buffer, count, &done) != 0 || done != count) {
        return 0;
    }
    archive->position += count;
    return 1;
}
