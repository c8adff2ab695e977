/*
 * Prints an archive as a directory listing, reading one header at a time and stepping over the
 * data behind it. The variable found carries the outcome out of the loop: 0 leads to the totals, a
 * negative value leaves them out.
 */
#include "archive_listing.h"

#include "hostlink/hostlink.h"
#include "member_time.h"

struct ListingTotals {
    int32_t files;
    int32_t directories;
    uint32_t bytes;
};

// Ends the line that list_member leaves open, so each branch prints the line feed.
static void print_type_ending(const TarMember* member) {
    switch (member->type_flag) {
        case '\0':
        case '0':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
            host_putch('\n');
            break;
        case '1':
            host_printf(" link to %s\n", host_display_name(member->link_target));
            break;
        case '2':
            host_printf(" -> %s\n", host_display_name(member->link_target));
            break;
        default:
            host_printf(" unknown file type '%c'\n", member->type_flag);
            break;
    }
}

static void list_member(const TarMember* member, ListingTotals* totals) {
    host_printf(" %c%s ", 0x82, host_display_name(pad_name_83(member->path)));
    if (member->is_directory) {
        ++totals->directories;
        // Nine characters, as wide as the size column of a file, which keeps the dates aligned.
        host_printf("%c<DIR>    ", 0x84);
    } else {
        ++totals->files;
        totals->bytes += static_cast<uint32_t>(member->size);
        host_printf("%c%9ld", 0x84, static_cast<long>(member->size));
    }
    MemberDate shown;
    format_member_time(member->time, &shown);
    host_printf(" %c%s %c%s ", 0x85, shown.date, 0x86, shown.time);
    host_printf("%c%s", 0x88, host_display_name(member->name));
    print_type_ending(member);
}

// Damage found in the archive ends the listing without totals.
void list_archive(TarArchive* archive, const char* archive_path) {
    host_console_mode(1);
    host_printf("    %cDirectory of %c%s\n\n", 0x87, 0x82, host_display_name(archive_path));
    ListingTotals totals = {0, 0, 0};
    TarMember member;
    int found;
    while ((found = read_member(archive, &member)) > 0) {
        // Tested before the member is printed, so one beyond reach is neither listed nor counted,
        // yet the totals of those before it still appear.
        if (!member_within_reach(archive, &member)) {
            found = 0;
            break;
        }
        list_member(&member, &totals);
        // Tested after printing, so a member whose data is missing still has its line.
        if (!member_data_present(archive, &member)) {
            found = archive->out_of_reach ? 0 : -1;
            break;
        }
        // The next read_member expects a header, which starts only after the data and its padding.
        skip_archive_bytes(archive, member.size + member_padding(member.size));
    }
    if (found == 0) {
        host_printf("%c%6ld file(s) %9lu bytes\n%6ld dir(s)\n", 0x88,
                    static_cast<long>(totals.files), static_cast<unsigned long>(totals.bytes),
                    static_cast<long>(totals.directories));
    }
    // Both early exits are breaks, so mode 1 is always ended here.
    host_console_mode(0);
}
