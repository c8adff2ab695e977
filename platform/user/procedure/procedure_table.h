// Procedure values that fit a 32-bit field: the table hands out a token for each procedure and
// maps it back when the procedure is called.
//
// A plain procedure always gets the same token, so values read back from windows and classes
// compare equal. MakeProcInstance makes a fresh token each time, owned by the calling task; once
// freed, calling through it is reported and yields nothing instead of jumping into nowhere. Tokens
// are positive 32-bit numbers, so they survive a trip through a signed LONG and back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/core/task_observer.h"
#include "win16/types.h"

namespace platform {

class Session;

using ProcToken = uint32_t;

class ProcedureTable : public TaskObserver {
  public:
    explicit ProcedureTable(Session& session);
    ~ProcedureTable() override;
    ProcedureTable(const ProcedureTable&) = delete;
    ProcedureTable& operator=(const ProcedureTable&) = delete;

    // The token for a value the API received: a token stays itself (freed ones too, so their use
    // is caught later), anything else is a plain procedure. 0 for a null value.
    ProcToken accept(FARPROC value);
    // Like accept, for a value that arrived in a 32-bit field: only tokens fit there, so an
    // unknown number is refused (nullopt) rather than trusted as code.
    std::optional<ProcToken> accept_number(LONG value) const;

    ProcToken make_instance(FARPROC proc, TaskId owner);
    bool free_instance(ProcToken token);

    // The procedure behind a live token; a freed or unknown token is recorded as a fault.
    FARPROC resolve(ProcToken token, const char* call);
    template <typename Proc>
    Proc resolve_as(ProcToken token, const char* call) {
        return reinterpret_cast<Proc>(resolve(token, call));
    }

    static FARPROC as_value(ProcToken token);
    const std::vector<std::string>& faults() const { return faults_; }

    void task_started(TaskId, TaskId) override {}
    void task_ended(TaskId task, std::vector<Leak>& leaks) override;

  private:
    struct Entry {
        FARPROC proc = nullptr;
        bool instance = false;
        bool freed = false;
        TaskId owner = 0;
    };
    static constexpr ProcToken first_token = 0x7E000010;
    static constexpr ProcToken token_step = 0x10;

    ProcToken issue(Entry entry);

    Session& session_;
    std::map<ProcToken, Entry> entries_;
    std::map<FARPROC, ProcToken> plain_tokens_;
    ProcToken next_ = first_token;
    std::vector<std::string> faults_;
};

}  // namespace platform
