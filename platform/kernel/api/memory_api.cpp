/*
 * Turns the global and local memory calls into calls on two services of the current session,
 * GlobalHeap and LocalHeap. Handles are unwrapped to plain numbers on the way in and wrapped again
 * on the way out, with no checks of their own here. A movable block is allocated, locked to get a
 * pointer, unlocked and freed, each time through the heap it came from. The segment calls at the
 * end are only recorded in SegmentCallLog.
 */
#include "kernel/core/session.h"
#include "kernel/memory/global_heap.h"
#include "kernel/memory/local_heap.h"
#include "kernel/memory/segment_call_log.h"
#include "win16/memory.h"

using platform::GlobalHeap;
using platform::LocalHeap;
using platform::SegmentCall;
using platform::SegmentCallLog;
using platform::Session;

namespace {

GlobalHeap& global_heap() {
    return Session::current().service<GlobalHeap>();
}
LocalHeap& local_heap() {
    return Session::current().service<LocalHeap>();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
    return HGLOBAL(global_heap().allocate(flags, size));
}

HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD size, UINT flags) {
    return HGLOBAL(global_heap().reallocate(block.value(), size, flags));
}

// An empty handle means the block was freed; getting the same handle back means it was not.
HGLOBAL GlobalFree(HGLOBAL block) {
    return global_heap().free(block.value()) ? HGLOBAL() : block;
}

void* GlobalLock(HGLOBAL block) {
    return global_heap().lock(block.value());
}

BOOL GlobalUnlock(HGLOBAL block) {
    return global_heap().unlock(block.value()) ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL block) {
    return global_heap().size(block.value());
}

UINT GlobalFlags(HGLOBAL block) {
    return global_heap().flags(block.value());
}

// Goes from an address back to the handle of the block that holds it, or an empty handle when no
// block does.
HGLOBAL GlobalHandle(const void* address) {
    auto span = global_heap().block_containing(address);
    return span ? HGLOBAL(span->handle) : HGLOBAL();
}

HLOCAL LocalAlloc(UINT flags, UINT size) {
    return HLOCAL(local_heap().allocate(flags, size));
}

HLOCAL LocalReAlloc(HLOCAL block, UINT size, UINT flags) {
    return HLOCAL(local_heap().reallocate(block.value(), size, flags));
}

HLOCAL LocalFree(HLOCAL block) {
    return local_heap().free(block.value()) ? HLOCAL() : block;
}

void* LocalLock(HLOCAL block) {
    return local_heap().lock(block.value());
}

BOOL LocalUnlock(HLOCAL block) {
    return local_heap().unlock(block.value()) ? TRUE : FALSE;
}

UINT LocalSize(HLOCAL block) {
    return static_cast<UINT>(local_heap().size(block.value()));
}

// Notes the call and its segment number; no lock count changes here.
void UnlockSegment(UINT segment) {
    Session::current().service<SegmentCallLog>().record(SegmentCall::UnlockSegment, segment);
}

void LockData(int unused) {
    Session::current().service<SegmentCallLog>().record(SegmentCall::LockData,
                                                        static_cast<UINT>(unused));
}

void UnlockData(int unused) {
    Session::current().service<SegmentCallLog>().record(SegmentCall::UnlockData,
                                                        static_cast<UINT>(unused));
}
