/*
 * Backs the C allocation calls with the session's RuntimeHeap, which all four share.
 */
#include <cstddef>
#include <cstdint>

#include "kernel/core/session.h"
#include "kernel/memory/runtime_heap.h"
#include "win16/heap.h"

using platform::RuntimeHeap;
using platform::Session;

namespace {

RuntimeHeap& heap() {
    return Session::current().service<RuntimeHeap>();
}

}  // namespace

void* rt_malloc(size_t size) {
    return heap().allocate(size, false);
}

void* rt_calloc(size_t count, size_t size) {
    // Dividing avoids a wrapped product: with a 32-bit size_t, 0x10000 times 0x10000 would become
    // 0.
    if (size != 0 && count > SIZE_MAX / size) {
        return nullptr;
    }
    return heap().allocate(count * size, true);
}

void* rt_realloc(void* block, size_t size) {
    return heap().reallocate(block, size);
}

void rt_free(void* block) {
    heap().free(block);
}
