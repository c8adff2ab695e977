// An execution context with a stack of its own. All tasks of a session run on the thread that
// drives it, each on its fiber; handing the processor to another task is a switch of contexts on
// that one thread, which costs a small fraction of waking another thread.
#pragma once

#include <cstddef>

#include "kernel/core/machine_context.h"

namespace platform {

class Fiber {
  public:
    // The context of the calling thread itself: it has no stack of its own to manage.
    Fiber() = default;
    // A context that runs entry(argument) on a fresh stack at the first switch to it. The entry
    // must never return: it ends with leave().
    Fiber(void (*entry)(void*), void* argument);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Saves the running context in `from` and resumes `to`; returns when something switches
    // back to `from`.
    static void switch_to(Fiber& from, Fiber& to);
    // Resumes `to` for good from `from`, whose entry is done; `from` may then be destroyed.
    [[noreturn]] static void leave(Fiber& from, Fiber& to);

  private:
    static void start(void* fiber);
    // Completes a switch on the side that now runs.
    static void resumed(void* fake_stack);

    MachineContext context_;
    void (*entry_)(void*) = nullptr;
    void* argument_ = nullptr;
    // The stack's mapping (a guard page at its low end); null for the thread's own context.
    void* mapping_ = nullptr;
    size_t mapping_size_ = 0;
    // Where the stack is, for the address sanitizer's bookkeeping; learnt on the first switch
    // away from the thread's own context.
    const void* stack_bottom_ = nullptr;
    size_t stack_size_ = 0;
};

}  // namespace platform
