// The file records and the directory list. Records are allocated 50 at a time; the pointer
// table and the directory list grow in whole steps of 50 and 25 entries. Each growth adds half
// the current size (at least one step): the heap copies a table on every growth, so adding a
// fixed step each time would make the walk quadratic in the number of files.
#include "file_list.h"

#include <cstdlib>
#include <cstring>

#include "hostlink/hostlink.h"

static const int32_t record_batch = 50;
static const int32_t table_step = 50;
static const int32_t directory_step = 25;

FileRecord** file_table = nullptr;
int32_t file_count = 0;
char** directory_list = nullptr;
int32_t directory_count = 0;

// Records come in batches, chained so that they can be freed whatever order sorting left the
// pointer table in.
struct RecordBatch {
    FileRecord records[record_batch];
    RecordBatch* next;
};

static RecordBatch* newest_batch = nullptr;
static int32_t table_capacity = 0;
static int32_t directory_capacity = 0;

static int32_t grown_capacity(int32_t capacity, int32_t step) {
    int32_t steps = capacity / step / 2;
    return capacity + (steps > 0 ? steps : 1) * step;
}

// The table with room for one more entry, moved when it had to grow; null when the heap cannot
// give the room, and the old table is then kept.
static void* with_room(void* table, int32_t count, int32_t* capacity, int32_t step) {
    if (count < *capacity) {
        return table;
    }
    int32_t wanted = grown_capacity(*capacity, step);
    void* grown = rt_realloc(table, static_cast<size_t>(wanted) * sizeof(void*));
    if (grown) {
        *capacity = wanted;
    }
    return grown;
}

int32_t add_directory(const char* pattern) {
    if (directory_count == MAX_DIRECTORIES) {
        return -1;
    }
    void* table = with_room(directory_list, directory_count, &directory_capacity, directory_step);
    if (!table) {
        return -1;
    }
    directory_list = static_cast<char**>(table);
    size_t size = std::strlen(pattern) + 1;
    char* copy = static_cast<char*>(rt_malloc(size));
    if (!copy) {
        return -1;
    }
    std::memcpy(copy, pattern, size);
    directory_list[directory_count] = copy;
    return directory_count++;
}

int add_file(const char* name, uint16_t directory, uint32_t size) {
    void* table = with_room(file_table, file_count, &table_capacity, table_step);
    if (!table) {
        return -1;
    }
    file_table = static_cast<FileRecord**>(table);
    if (file_count % record_batch == 0) {
        RecordBatch* batch = static_cast<RecordBatch*>(rt_malloc(sizeof(RecordBatch)));
        if (!batch) {
            return -1;
        }
        batch->next = newest_batch;
        newest_batch = batch;
    }
    FileRecord* record = &newest_batch->records[file_count % record_batch];
    std::memset(record->name, 0, sizeof record->name);
    std::strncpy(record->name, name, sizeof record->name - 1);
    record->directory = directory;
    record->size = size;
    file_table[file_count++] = record;
    return 0;
}

void trim_directories() {
    for (int32_t i = 0; i < directory_count; ++i) {
        char* backslash = std::strrchr(directory_list[i], '\\');
        if (backslash) {
            bool root = backslash == directory_list[i] + 2;
            backslash[root ? 1 : 0] = '\0';
        }
    }
}

static int compare_records(const void* left, const void* right) {
    const FileRecord* a = *static_cast<FileRecord* const*>(left);
    const FileRecord* b = *static_cast<FileRecord* const*>(right);
    int by_name = std::strcmp(a->name, b->name);
    if (by_name != 0) {
        return by_name;
    }
    if (a->size != b->size) {
        return a->size < b->size ? -1 : 1;
    }
    return static_cast<int>(a->directory) - static_cast<int>(b->directory);
}

void sort_files() {
    if (file_count > 1) {
        std::qsort(file_table, static_cast<size_t>(file_count), sizeof(FileRecord*),
                   compare_records);
    }
}

void free_lists() {
    while (newest_batch) {
        RecordBatch* next = newest_batch->next;
        rt_free(newest_batch);
        newest_batch = next;
    }
    rt_free(file_table);
    file_table = nullptr;
    file_count = 0;
    table_capacity = 0;
    for (int32_t i = 0; i < directory_count; ++i) {
        rt_free(directory_list[i]);
    }
    rt_free(directory_list);
    directory_list = nullptr;
    directory_count = 0;
    directory_capacity = 0;
}
