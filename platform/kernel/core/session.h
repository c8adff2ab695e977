// One emulated Windows session: the system-wide state that every task of the process shares.
//
// Subsystems are services created on first use (each takes the Session in its constructor) and
// destroyed in reverse order of creation when the session ends, after every task has been stopped.
#pragma once

#include <memory>
#include <typeindex>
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
    static Session& current();
    static Session* current_or_null();

    const SessionConfig& config() const { return config_; }
    Scheduler& scheduler() { return *scheduler_; }
    HandleTable& handles() { return handles_; }

    template <typename Service>
    Service& service() {
        std::type_index key(typeid(Service));
        for (auto& [type, holder] : services_) {
            if (type == key) {
                return static_cast<Holder<Service>&>(*holder).value;
            }
        }
        auto holder = std::make_unique<Holder<Service>>(*this);
        Service& value = holder->value;
        services_.emplace_back(key, std::move(holder));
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

    SessionConfig config_;
    HandleTable handles_;
    std::vector<std::pair<std::type_index, std::unique_ptr<HolderBase>>> services_;
    std::unique_ptr<Scheduler> scheduler_;
};

}  // namespace platform
