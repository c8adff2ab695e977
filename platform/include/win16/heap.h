// The C run-time heap of package code. Blocks belong to the allocating task and are released
// when it ends; a null result means the memory could not be given.
#pragma once

#include <cstddef>

// A block aligned for any type, filled with a non-zero pattern; malloc(0) gives a unique block.
void* rt_malloc(size_t size);
// count * size zeroed bytes; null when the product overflows.
void* rt_calloc(size_t count, size_t size);
// A new block holding the old contents (the old block is freed); null on failure, and the old
// block is then untouched. A null block allocates; size 0 gives a minimal block.
void* rt_realloc(void* block, size_t size);
// Null is ignored; a pointer the heap never gave out is reported, not freed.
void rt_free(void* block);
