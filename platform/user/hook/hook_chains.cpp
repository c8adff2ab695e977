/*
 * Keeps hooks of all kinds in one map keyed by a rising installation number, so walking it
 * backwards meets the newest first. A call runs just one procedure, the newest of its kind; older
 * ones run only if that procedure passes the call on. To make that possible, a stack for each task
 * records which hooks are running. Handles map to installation numbers, and hooks a task leaves
 * behind are reported and removed when it ends.
 */
#include "user/hook/hook_chains.h"

#include <string>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "user/input/system_input.h"
#include "win16/hook.h"

namespace platform {

HookChains::HookChains(Session& session) : session_(session) {
    session_.scheduler().add_observer(this);
}

HookChains::~HookChains() {
    session_.scheduler().remove_observer(this);
    // Handles are released directly because remove() would erase from the map being walked.
    for (const auto& [order, hook] : hooks_) {
        session_.handles().release(hook.handle.value());
    }
}

HHOOK HookChains::install(int kind, ProcToken procedure) {
    // The exchange clears the flag, so a requested failure affects one install only.
    if (std::exchange(fail_next_install_, false) || procedure == 0) {
        return HHOOK();
    }
    uint64_t order = next_order_++;
    // The entry is made first because the handle is allocated with its address; if no handle is to
    // be had, it is taken out again.
    Hook& hook = hooks_[order];
    hook.handle = HHOOK(session_.handles().allocate(HandleType::Hook, &hook));
    if (!hook.handle) {
        hooks_.erase(order);
        return HHOOK();
    }
    hook.kind = kind;
    hook.procedure = procedure;
    hook.owner = current_task_id();
    order_of_[hook.handle.value()] = order;
    notify_input(kind);
    return hook.handle;
}

bool HookChains::remove(HHOOK handle) {
    auto it = order_of_.find(handle.value());
    if (!handle || it == order_of_.end()) {
        return false;
    }
    // Read before the erase, since the notice below still needs it.
    int kind = hooks_.at(it->second).kind;
    hooks_.erase(it->second);
    order_of_.erase(it);
    session_.handles().release(handle.value());
    notify_input(kind);
    return true;
}

// Installing or removing a playback hook changes where the next input event comes from.
void HookChains::notify_input(int kind) {
    if (kind == WH_JOURNALPLAYBACK) {
        session_.service<SystemInput>().source_changed();
    }
}

std::optional<HHOOK> HookChains::find(int kind, ProcToken procedure) const {
    for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it) {
        if (it->second.kind == kind && it->second.procedure == procedure) {
            return it->second.handle;
        }
    }
    return std::nullopt;
}

ProcToken HookChains::first_procedure(int kind) const {
    for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it) {
        if (it->second.kind == kind) {
            return it->second.procedure;
        }
    }
    // Zero can only mean no hook, because install refuses a zero procedure.
    return 0;
}

LRESULT HookChains::call(int kind, int code, WPARAM wparam, LPARAM lparam) {
    // The next number is above every one in use, so the search starts at the newest hook.
    return call_before(kind, next_order_, code, wparam, lparam);
}

LRESULT HookChains::call_after(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
    auto it = order_of_.find(hook.value());
    if (!hook || it == order_of_.end()) {
        return 0;
    }
    // The hook's own number is the limit. With hooks of one kind at 3, 5 and 8, call runs 8, and
    // call_after for 8 runs 5.
    return call_before(hooks_.at(it->second).kind, it->second, code, wparam, lparam);
}

LRESULT HookChains::call_after_running(int code, WPARAM wparam, LPARAM lparam) {
    auto it = running_.find(current_task_id());
    if (it == running_.end() || it->second.empty()) {
        return 0;
    }
    // The innermost hook running in this task. Its kind and number are enough to go on from, even
    // if it has been removed meanwhile.
    Running current = it->second.back();
    return call_before(current.kind, current.order, code, wparam, lparam);
}

LRESULT HookChains::call_before(int kind, uint64_t before, int code, WPARAM wparam, LPARAM lparam) {
    // Finds the first number not below the limit; one step back gives the newest hook under it,
    // whether or not the limit itself is still in the map.
    auto it = hooks_.lower_bound(before);
    while (it != hooks_.begin()) {
        --it;
        if (it->second.kind != kind) {
            continue;
        }
        uint64_t order = it->first;
        auto procedure = session_.service<ProcedureTable>().resolve_as<HOOKPROC>(
            it->second.procedure, "a hook procedure");
        // A procedure that cannot be resolved ends the call with 0; older hooks are not tried.
        if (!procedure) {
            return 0;
        }
        running_[current_task_id()].push_back({kind, order});
        // The procedure may install or remove hooks, so nothing is read through the iterator after
        // this.
        LRESULT result = procedure(code, wparam, lparam);
        running_[current_task_id()].pop_back();
        return result;
    }
    return 0;
}

void HookChains::task_ended(TaskId task, std::vector<Leak>& leaks) {
    running_.erase(task);
    // Collected first, since remove() changes the map this loop walks.
    std::vector<HHOOK> left;
    for (const auto& [order, hook] : hooks_) {
        if (hook.owner == task) {
            left.push_back(hook.handle);
            leaks.push_back({"hook", "hook " + std::to_string(hook.handle.value()) + " of kind " +
                                         std::to_string(hook.kind)});
        }
    }
    for (HHOOK hook : left) {
        remove(hook);
    }
}

}  // namespace platform
