/*
 * Starts stacks for tasks and switches between them, in one of two builds chosen by the target
 * processor. prepare_context makes a fresh stack look like one that was already suspended, so
 * swap_context and jump_context load new and paused contexts in the same way. A context must be
 * prepared or saved before it is loaded, and a save is good for one resume, because running on
 * changes the stack beneath it. Detected failures print a line and abort; no error is returned.
 */
#include "kernel/core/machine_context.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

[[noreturn]] void fatal(const char* what) {
    std::fprintf(stderr, "platform: %s\n", what);
    std::abort();
}

}  // namespace

#if defined(__x86_64__)

extern "C" {
// Pushes the callee-saved registers and the floating-point control words, stores the stack
// pointer through `save`, loads `load` and pops the same from there.
__attribute__((visibility("hidden"))) void platform_switch_stack(void** save, void* load);
// Where a prepared context begins: calls r12(r13) on an aligned stack.
__attribute__((visibility("hidden"))) void platform_context_start();
}

// The pushes, the pops and the slots written by prepare_context are one layout and must change
// together. From the saved stack pointer upwards lie the control words, r15, r14, r13, r12, rbx,
// rbp and the return address. The final ret takes its address from the new stack, so the call
// returns into whichever context was loaded.
asm(R"(
    .text
    .globl platform_switch_stack
    .hidden platform_switch_stack
    .type platform_switch_stack, @function
platform_switch_stack:
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    subq $8, %rsp
    stmxcsr (%rsp)
    fnstcw 4(%rsp)
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    ldmxcsr (%rsp)
    fldcw 4(%rsp)
    addq $8, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    ret
    .size platform_switch_stack, .-platform_switch_stack

    .globl platform_context_start
    .hidden platform_context_start
    .type platform_context_start, @function
platform_context_start:
    movq %r13, %rdi
    andq $-16, %rsp
    callq *%r12
    ud2
    .size platform_context_start, .-platform_context_start
)");

void prepare_context(MachineContext& context, void* stack_bottom, size_t stack_size,
                     void (*start)(void*), void* argument) {
    auto top = reinterpret_cast<uintptr_t>(stack_bottom) + stack_size;
    // With an aligned top of 0x8000, the address of platform_context_start lands at 0x7FF0 and the
    // saved stack pointer is 0x7FB8. The first switch pops its way up and returns with rsp at
    // 0x7FF8, which the entry code rounds down to 0x7FF0 before its call.
    auto* slot = reinterpret_cast<uint64_t*>(top & ~uintptr_t{15});
    constexpr uint64_t default_mxcsr = 0x1F80;  // all exceptions masked, round to nearest
    constexpr uint64_t default_fpu_control = 0x037F;
    *--slot = 0;  // keeps the frame below 16-byte aligned
    *--slot = reinterpret_cast<uint64_t>(&platform_context_start);  // returned to
    *--slot = 0;                                                    // rbp: ends frame chains
    *--slot = 0;                                                    // rbx
    *--slot = reinterpret_cast<uint64_t>(start);                    // r12
    *--slot = reinterpret_cast<uint64_t>(argument);                 // r13
    *--slot = 0;                                                    // r14
    *--slot = 0;                                                    // r15
    *--slot = default_mxcsr | default_fpu_control << 32;
    context.stack_pointer = slot;
}

void swap_context(MachineContext& save, MachineContext& load) {
    platform_switch_stack(&save.stack_pointer, load.stack_pointer);
}

void jump_context(MachineContext& load) {
    // The old stack pointer goes into a local that nobody else sees, so no other context can load
    // it.
    void* abandoned = nullptr;
    platform_switch_stack(&abandoned, load.stack_pointer);
    fatal("an abandoned context was resumed");
}

#else

namespace {

// makecontext passes int-sized arguments only: each pointer goes in two halves.
void start_from_halves(unsigned start_high, unsigned start_low, unsigned argument_high,
                       unsigned argument_low) {
    // The high half is widened before the shift. A 64-bit address 0x00007F1234567890 arrives as
    // 0x7F12 and 0x34567890 and is put together again here.
    auto join = [](unsigned high, unsigned low) {
        return (static_cast<uintptr_t>(high) << 32) | low;
    };
    auto start = reinterpret_cast<void (*)(void*)>(join(start_high, start_low));
    start(reinterpret_cast<void*>(join(argument_high, argument_low)));
    fatal("a context returned from its start");
}

}  // namespace

void prepare_context(MachineContext& context, void* stack_bottom, size_t stack_size,
                     void (*start)(void*), void* argument) {
    // makecontext only modifies a context that getcontext has filled in, so this must come first.
    if (getcontext(&context.context) != 0) {
        fatal("cannot create a task's context");
    }
    context.context.uc_stack.ss_sp = stack_bottom;
    context.context.uc_stack.ss_size = stack_size;
    // Without a link, returning from the entry function would end the thread, which is why
    // start_from_halves aborts first.
    context.context.uc_link = nullptr;
    const auto start_address = reinterpret_cast<uintptr_t>(start);
    const auto argument_address = reinterpret_cast<uintptr_t>(argument);
    makecontext(&context.context, reinterpret_cast<void (*)()>(&start_from_halves), 4,
                static_cast<unsigned>(start_address >> 32), static_cast<unsigned>(start_address),
                static_cast<unsigned>(argument_address >> 32),
                static_cast<unsigned>(argument_address));
}

void swap_context(MachineContext& save, MachineContext& load) {
    // On success this returns 0 only when a later switch resumes `save`; a failure returns at
    // once.
    if (swapcontext(&save.context, &load.context) != 0) {
        fatal("cannot switch to another task");
    }
}

void jump_context(MachineContext& load) {
    // setcontext comes back only when it fails.
    setcontext(&load.context);
    fatal("cannot leave a finished task");
}

#endif

}  // namespace platform
