// What the walk collects: one record per file, reached through a table of pointers, and the
// list of directories walked, which the records refer to by index.
#pragma once

#include <cstdint>

struct FileRecord {
    char name[14];  // the 8.3 name as the directory search returns it
    uint16_t directory;
    uint32_t size;
};
static_assert(sizeof(FileRecord) == 20);

// A record's directory index is 16-bit, so that many directories can be told apart.
inline constexpr int32_t MAX_DIRECTORIES = 65536;

extern FileRecord** file_table;
extern int32_t file_count;
extern char** directory_list;
extern int32_t directory_count;

// The new directory's index, or -1 when there is no memory or no index left for it.
int32_t add_directory(const char* pattern);
// 0, or -1 when there is no memory for it.
int add_file(const char* name, uint16_t directory, uint32_t size);
// Cuts each directory's search pattern back to the directory's path: C:\*.* to C:\, C:\DOS\*.*
// to C:\DOS.
void trim_directories();
// By name (byte-wise), then size, then the order the directories were met in.
void sort_files();
void free_lists();
