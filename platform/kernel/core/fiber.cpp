#include "kernel/core/fiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef PLATFORM_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#else
// A program built with the sanitizer may host the layer built without it (the fuzz targets do):
// the sanitizer's runtime is there all the same and must hear of every change of stack.
extern "C" {
void __sanitizer_start_switch_fiber(void** fake_stack, const void* bottom, size_t size)
    __attribute__((weak));
void __sanitizer_finish_switch_fiber(void* fake_stack, const void** bottom, size_t* size)
    __attribute__((weak));
void __asan_unpoison_memory_region(const volatile void* address, size_t size) __attribute__((weak));
}
#endif

namespace platform {

namespace {

// As much as a thread gets by default; only the pages a task touches are ever backed.
constexpr size_t stack_size = 8u << 20;

// The context that switched to the one now resuming: lets the resumed side learn where the
// other's stack is (the sanitizer reports it), which is how the thread's own stack gets known.
thread_local Fiber* t_switching_from = nullptr;

[[noreturn]] void fatal(const char* what) {
    std::fprintf(stderr, "platform: %s\n", what);
    std::abort();
}

// The sanitizer must be told about every change of stack, or it takes the new stack for an
// overflow of the old one. Without it these do nothing.
void before_switch([[maybe_unused]] void** fake_stack, [[maybe_unused]] const void* bottom,
                   [[maybe_unused]] size_t size) {
#ifdef PLATFORM_ADDRESS_SANITIZER
    __sanitizer_start_switch_fiber(fake_stack, bottom, size);
#else
    if (__sanitizer_start_switch_fiber) {
        __sanitizer_start_switch_fiber(fake_stack, bottom, size);
    }
#endif
}

void after_switch([[maybe_unused]] void* fake_stack, const void** from_bottom, size_t* from_size) {
#ifdef PLATFORM_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(fake_stack, from_bottom, from_size);
#else
    *from_bottom = nullptr;
    *from_size = 0;
    if (__sanitizer_finish_switch_fiber) {
        __sanitizer_finish_switch_fiber(fake_stack, from_bottom, from_size);
    }
#endif
}

}  // namespace

Fiber::Fiber(void (*entry)(void*), void* argument) : entry_(entry), argument_(argument) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    mapping_size_ = stack_size + page;
    mapping_ = mmap(nullptr, mapping_size_, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping_ == MAP_FAILED) {
        fatal("no memory for a task's stack");
    }
    // The lowest page stays unmapped for access, so an overflow faults instead of writing on.
    mprotect(mapping_, page, PROT_NONE);
    stack_bottom_ = static_cast<char*>(mapping_) + page;
    stack_size_ = stack_size;

    prepare_context(context_, const_cast<void*>(stack_bottom_), stack_size_, &Fiber::start, this);
}

Fiber::~Fiber() {
    if (!mapping_) {
        return;
    }
    // Frames that never returned (the task ended by switching away) leave their poison behind;
    // whatever is mapped here next must start clean.
#ifdef PLATFORM_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(stack_bottom_, stack_size_);
#else
    if (__asan_unpoison_memory_region) {
        __asan_unpoison_memory_region(stack_bottom_, stack_size_);
    }
#endif
    munmap(mapping_, mapping_size_);
}

void Fiber::start(void* fiber) {
    auto* self = static_cast<Fiber*>(fiber);
    resumed(nullptr);
    self->entry_(self->argument_);
    fatal("a task's context returned from its entry");
}

void Fiber::resumed(void* fake_stack) {
    const void* bottom = nullptr;
    size_t size = 0;
    after_switch(fake_stack, &bottom, &size);
    Fiber* from = t_switching_from;
    if (from && !from->stack_bottom_) {
        from->stack_bottom_ = bottom;
        from->stack_size_ = size;
    }
}

void Fiber::switch_to(Fiber& from, Fiber& to) {
    void* fake_stack = nullptr;
    t_switching_from = &from;
    before_switch(&fake_stack, to.stack_bottom_, to.stack_size_);
    swap_context(from.context_, to.context_);
    resumed(fake_stack);
}

void Fiber::leave(Fiber& from, Fiber& to) {
    t_switching_from = &from;
    before_switch(nullptr, to.stack_bottom_, to.stack_size_);
    jump_context(to.context_);
}

}  // namespace platform
