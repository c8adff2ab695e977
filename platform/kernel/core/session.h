// One emulated Windows session: the system-wide state that every task of the process shares.
//
// Subsystems are services created on first use (each takes the Session in its constructor) and
// destroyed in reverse order of creation when the session ends, after every task has been stopped.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/core/handle_table.h"
#include "kernel/core/session_config.h"

namespace platform {

class Scheduler;

class Session {
  public:
    explicit Session(SessionConfig config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The booted session. Calling into the platform with none booted is a programming error and
    // aborts with a message.
    static Session& current() {
        if (!current_) {
            fatal_no_session();
        }
        return *current_;
    }
    static Session* current_or_null() { return current_; }

    const SessionConfig& config() const { return config_; }
    Scheduler& scheduler() { return *scheduler_; }
    HandleTable& handles() { return handles_; }

    // Steps that must run when the session ends, after its tasks are stopped and while every
    // service still exists (libraries' exit routines, for instance). They run newest first.
    void at_end(std::function<void()> step) { end_steps_.push_back(std::move(step)); }

    template <typename Service>
    Service& service() {
        if (ending_) {
            fatal_service_after_end();
        }
        const size_t slot = service_slot<Service>();
        if (slot < by_slot_.size() && by_slot_[slot]) {
            return static_cast<Holder<Service>&>(*by_slot_[slot]).value;
        }
        // The constructor may ask for other services, which then come first.
        auto holder = std::make_unique<Holder<Service>>(*this);
        Service& value = holder->value;
        if (by_slot_.size() <= slot) {
            by_slot_.resize(slot + 1, nullptr);
        }
        by_slot_[slot] = holder.get();
        services_.push_back(std::move(holder));
        return value;
    }

  private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <typename Service>
    struct Holder final : HolderBase {
        explicit Holder(Session& session) : value(session) {}
        Service value;
    };

    [[noreturn]] static void fatal_service_after_end();
    [[noreturn]] static void fatal_no_session();

    // Each service type gets a fixed slot, once per process, so a lookup is one index.
    static size_t next_service_slot();
    template <typename Service>
    static size_t service_slot() {
        static const size_t slot = next_service_slot();
        return slot;
    }

    static inline Session* current_ = nullptr;

    SessionConfig config_;
    HandleTable handles_;
    std::vector<std::function<void()>> end_steps_;
    bool ending_ = false;
    std::vector<std::unique_ptr<HolderBase>> services_;  // in creation order
    std::vector<HolderBase*> by_slot_;
    std::unique_ptr<Scheduler> scheduler_;
};

}  // namespace platform
