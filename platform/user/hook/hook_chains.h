// The session's hooks: one chain per kind, newest first, shared by the old and the new API.
//
// A hook is called through its procedure token. While it runs, the task remembers which hook it
// is in, so DefHookProc can go on with the next one even when the running hook removed itself.
// Hooks a task still has installed when it ends are removed and reported.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "kernel/core/task_observer.h"
#include "user/procedure/procedure_table.h"
#include "win16/types.h"

namespace platform {

class Session;

class HookChains : public TaskObserver {
  public:
    explicit HookChains(Session& session);
    ~HookChains() override;
    HookChains(const HookChains&) = delete;
    HookChains& operator=(const HookChains&) = delete;

    // 0 when installation fails.
    HHOOK install(int kind, ProcToken procedure);
    bool remove(HHOOK hook);
    // The newest hook of the kind with this procedure.
    std::optional<HHOOK> find(int kind, ProcToken procedure) const;
    // The procedure of the first hook of the chain; 0 when the chain is empty.
    ProcToken first_procedure(int kind) const;
    bool installed(int kind) const { return first_procedure(kind) != 0; }

    // Runs the chain from its first hook; 0 when it is empty.
    LRESULT call(int kind, int code, WPARAM wparam, LPARAM lparam);
    // Runs the chain from the hook after `hook`; 0 when `hook` is not installed.
    LRESULT call_after(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);
    // Runs the chain from the hook after the one the calling task is running; 0 outside a hook.
    LRESULT call_after_running(int code, WPARAM wparam, LPARAM lparam);

    // Test control: the next installation fails.
    void fail_next_install() { fail_next_install_ = true; }

    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Hook {
        HHOOK handle;
        int kind = 0;
        ProcToken procedure = 0;
        TaskId owner = 0;
    };
    struct Running {
        int kind = 0;
        uint64_t order = 0;
    };

    // Calls the newest hook of the kind installed before `before`.
    LRESULT call_before(int kind, uint64_t before, int code, WPARAM wparam, LPARAM lparam);
    void notify_input(int kind);

    Session& session_;
    std::map<uint64_t, Hook> hooks_;  // by installation order: the last is the newest
    std::map<uint16_t, uint64_t> order_of_;
    std::map<TaskId, std::vector<Running>> running_;
    uint64_t next_order_ = 1;
    bool fail_next_install_ = false;
};

}  // namespace platform
