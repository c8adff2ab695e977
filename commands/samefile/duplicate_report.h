// The groups of duplicates in the sorted file list, and the totals under them.
#pragma once

#include <cstdint>

enum SearchMode : int16_t { SEARCH_BY_SIZE = 0, SEARCH_BY_NAME = 1, SEARCH_BY_CONTENT = 2 };

// Prints every group of adjacent duplicates, advancing the host's progress by one per step, and
// stops at the first error message.
void list_groups(SearchMode mode);
// The file, directory and duplicate counts, and in content mode the bytes that deleting all
// copies but one would free.
void print_totals(SearchMode mode);
