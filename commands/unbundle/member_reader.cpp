#include "member_reader.h"

#include <cstdio>

#include "hostlink/hostlink.h"

// Real long names and extended headers take a few hundred bytes; anything far beyond is damage,
// and the limit bounds what a header can make the reader allocate.
static const int32_t DESCRIPTION_LIMIT = 65536;
static const uint16_t CHUNK_SIZE = 4096;

static int read_data(TarArchive* archive, char* data, int32_t count) {
    for (int32_t done = 0; done < count;) {
        uint16_t chunk =
            count - done > CHUNK_SIZE ? CHUNK_SIZE : static_cast<uint16_t>(count - done);
        if (!read_archive_bytes(archive, data + done, chunk)) {
            host_error("Read error");
            return 0;
        }
        done += chunk;
    }
    return 1;
}

static const char* take_header_data(TarArchive* archive, const TarMember* header,
                                    const char* data) {
    switch (header->type_flag) {
        case TYPE_LONG_NAME:
        case TYPE_LONG_LINK:
            return take_long_name(data, header->size, header->type_flag, &archive->next);
        case TYPE_GLOBAL_EXTENDED:
            return take_extended_records(data, header->size, &archive->global);
        default:
            return take_extended_records(data, header->size, &archive->next);
    }
}

// Reads a describing header's data and steps over its padding: 1 when it was taken, 0 for
// damage, which has been reported.
static int take_description(TarArchive* archive, const TarMember* header) {
    if (!member_data_present(archive, header)) {
        return 0;
    }
    if (header->size > DESCRIPTION_LIMIT) {
        char what[80];
        std::snprintf(what, sizeof what, "a header of %ld bytes, more than %ld, in ",
                      static_cast<long>(header->size), static_cast<long>(DESCRIPTION_LIMIT));
        report_damage(what, header->name);
        return 0;
    }
    char* data = static_cast<char*>(rt_malloc(static_cast<size_t>(header->size) + 1));
    if (!data) {
        host_error(MSG_OUT_OF_MEMORY);
        return 0;
    }
    int taken = read_data(archive, data, header->size);
    if (taken) {
        host_progress_step(header->size);
        skip_archive_bytes(archive, member_padding(header->size));
        const char* problem = take_header_data(archive, header, data);
        if (problem) {
            report_damage(problem, header->name);
            taken = 0;
        }
    }
    rt_free(data);
    return taken;
}

// Reads the next header that is a member, with what the headers in front of it describe.
static int read_described_member(TarArchive* archive, TarMember* member) {
    int found;
    while ((found = read_header(archive, member)) > 0 && is_describing_header(member->type_flag)) {
        if (!take_description(archive, member)) {
            return -1;
        }
        if (member->type_flag != TYPE_GLOBAL_EXTENDED) {
            archive->awaiting_member = 1;
        }
    }
    if (found == 0 && archive->awaiting_member) {
        host_error("Damaged archive: it ends after the long name or extended header of a member");
        return -1;
    }
    if (found > 0) {
        apply_descriptions(&archive->global, &archive->next, member);
        clear_description(&archive->next);
        archive->awaiting_member = 0;
        form_path_of_member(member);
    }
    return found;
}

// A member larger than 2 GB has no size that the 32-bit walk can carry, nor (beyond 4 GB) a DOS
// file to go to: it is named and stepped over.
int read_member(TarArchive* archive, TarMember* member) {
    int found;
    while ((found = read_described_member(archive, member)) > 0 && member->full_size > INT32_MAX) {
        char message[320];
        std::snprintf(message, sizeof message, "Member skipped, it is larger than 2 GB: %s",
                      host_display_name(member->name));
        host_error(message);
        uint64_t size = static_cast<uint64_t>(member->full_size);
        if (!skip_archive_span(archive, size + (TAR_BLOCK - size % TAR_BLOCK) % TAR_BLOCK)) {
            return 0;
        }
    }
    return found;
}
