#include <cstddef>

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
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) {
        return nullptr;
    }
    return heap().allocate(total, true);
}

void* rt_realloc(void* block, size_t size) {
    return heap().reallocate(block, size);
}

void rt_free(void* block) {
    heap().free(block);
}
