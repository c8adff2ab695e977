// Listing the duplicates: a header with the name (and the size where sizes must match), then
// one line per copy with its directory. Once an error message has gone out nothing more is
// printed.
//
// The duplicate bytes are summed in 64 bits: copies of large files pass 4 GB quickly, and a
// wrapped total would be a wrong figure.
#include "duplicate_report.h"

#include <cstdio>
#include <cstring>

#include "content_match.h"
#include "file_list.h"
#include "hostlink/hostlink.h"

// Up to 20 digits with their commas, the NUL and the byte group_thousands moves past it.
static const size_t number_size = 32;

static SearchMode search_mode = SEARCH_BY_SIZE;
static int32_t group_count = 0;
static uint64_t duplicate_bytes = 0;

static char* grouped(char* buffer, uint64_t value) {
    std::snprintf(buffer, number_size, "%llu", static_cast<unsigned long long>(value));
    return group_thousands(buffer);
}

static int duplicates(const FileRecord* a, const FileRecord* b) {
    if (std::strcmp(a->name, b->name) != 0) {
        return 0;
    }
    if (search_mode == SEARCH_BY_NAME) {
        return 1;
    }
    if (a->size != b->size) {
        return 0;
    }
    return search_mode != SEARCH_BY_CONTENT || same_contents(a, b);
}

static void print_header(const FileRecord* record) {
    if (error_count != 0) {
        return;
    }
    const char* name = host_display_name(record->name);
    if (search_mode == SEARCH_BY_NAME) {
        host_printf("%c%-12s\n", 0x87, name);
        return;
    }
    char size[number_size];
    host_printf("%c%-12s  %c%9s\n", 0x87, name, 0x84, grouped(size, record->size));
}

static void print_member(const FileRecord* record) {
    if (error_count != 0) {
        return;
    }
    const char* directory = host_display_name(directory_list[record->directory]);
    if (search_mode == SEARCH_BY_NAME) {
        char size[number_size];
        host_printf("    %c%9s %c%s\n", 0x84, grouped(size, record->size), 0x82, directory);
        return;
    }
    host_printf("    %c%s\n", 0x82, directory);
}

void list_groups(SearchMode mode) {
    search_mode = mode;
    group_count = 0;
    duplicate_bytes = 0;
    for (int32_t i = 0; i < file_count && error_count == 0; ++i) {
        if (i + 1 < file_count && duplicates(file_table[i], file_table[i + 1])) {
            ++group_count;
            duplicate_bytes += file_table[i]->size;
            print_header(file_table[i]);
            print_member(file_table[i]);
            ++i;
            while (i + 1 < file_count && duplicates(file_table[i], file_table[i + 1])) {
                duplicate_bytes += file_table[i]->size;
                print_member(file_table[i]);
                ++i;
            }
            print_member(file_table[i]);
        }
        host_progress_step(1);
    }
}

void print_totals(SearchMode mode) {
    char files[number_size];
    char groups[number_size];
    char directories[number_size];
    host_color(0x88);
    host_printf("%6s file(s) %9s duplicate file(s)\n", grouped(files, file_count),
                grouped(groups, group_count));
    host_printf("%6s dir(s)  ", grouped(directories, directory_count));
    if (mode == SEARCH_BY_CONTENT) {
        char bytes[number_size];
        host_printf("%9s duplicate byte(s)\n", grouped(bytes, duplicate_bytes));
    }
    host_printf("\n");
}
