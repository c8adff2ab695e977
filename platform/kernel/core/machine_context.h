// The bare switch between two stacks: the registers a called function must preserve are saved
// on the old stack and taken from the new one. On x86-64 that is a few instructions of our own;
// elsewhere the C library's user contexts do it (more slowly: they also switch the signal mask).
#pragma once

#include <cstddef>

#if !defined(__x86_64__)
#include <ucontext.h>
#endif

namespace platform {

struct MachineContext {
#if defined(__x86_64__)
    void* stack_pointer = nullptr;
#else
    ucontext_t context{};
#endif
};

// Makes `context` run start(argument) on the given stack the first time it is switched to.
// start must never return.
void prepare_context(MachineContext& context, void* stack_bottom, size_t stack_size,
                     void (*start)(void*), void* argument);
// Saves the running context in `save` and resumes `load`.
void swap_context(MachineContext& save, MachineContext& load);
// Resumes `load`, abandoning the running context.
[[noreturn]] void jump_context(MachineContext& load);

}  // namespace platform
