/*
 * Issues numbered tokens for procedures and resolves them again when they are called. Entries are
 * marked as freed but not erased, which lets resolve tell a freed instance from an unknown number.
 * The table observes the scheduler for its whole life, so that task_ended can free and report the
 * instances a task left behind.
 */
#include "user/procedure/procedure_table.h"

#include <cstdio>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"

namespace platform {

namespace {

std::string hex(ProcToken token) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", token);
    return text;
}

}  // namespace

ProcedureTable::ProcedureTable(Session& session) : session_(session) {
    session_.scheduler().add_observer(this);
}

ProcedureTable::~ProcedureTable() {
    session_.scheduler().remove_observer(this);
}

FARPROC ProcedureTable::as_value(ProcToken token) {
    // Only the token's number in pointer form, not an address to jump to; accept recognises it
    // when it comes back.
    return reinterpret_cast<FARPROC>(static_cast<uintptr_t>(token));
}

ProcToken ProcedureTable::issue(Entry entry) {
    ProcToken token = next_;
    next_ += token_step;
    entries_.emplace(token, entry);
    return token;
}

ProcToken ProcedureTable::accept(FARPROC value) {
    if (!value) {
        return 0;
    }
    auto number = reinterpret_cast<uintptr_t>(value);
    // The range check comes first so that a wide pointer is not cut to 32 bits and mistaken for a
    // token.
    if (number <= UINT32_MAX && entries_.contains(static_cast<ProcToken>(number))) {
        return static_cast<ProcToken>(number);
    }
    auto [it, inserted] = plain_tokens_.try_emplace(value, 0);
    // The 0 is a placeholder, replaced at once by a new token; a later accept of the same
    // procedure finds that token and issues nothing.
    if (inserted) {
        it->second = issue({value, false, false, 0});
    }
    return it->second;
}

std::optional<ProcToken> ProcedureTable::accept_number(LONG value) const {
    auto token = static_cast<ProcToken>(value);
    if (value == 0 || entries_.contains(token)) {
        return token;
    }
    return std::nullopt;
}

ProcToken ProcedureTable::make_instance(FARPROC proc, TaskId owner) {
    if (!proc) {
        return 0;
    }
    // The argument may itself be a token. The new instance then holds that entry's real procedure,
    // so resolving takes one step and freeing either leaves the other alive.
    const Entry& target = entries_.at(accept(proc));
    if (target.freed) {
        return 0;
    }
    return issue({target.proc, true, false, owner});
}

bool ProcedureTable::free_instance(ProcToken token) {
    auto it = entries_.find(token);
    // Plain procedures cannot be freed, and freeing an instance a second time fails.
    if (it == entries_.end() || !it->second.instance || it->second.freed) {
        return false;
    }
    it->second.freed = true;
    return true;
}

FARPROC ProcedureTable::resolve(ProcToken token, const char* call) {
    auto it = entries_.find(token);
    if (it == entries_.end()) {
        faults_.push_back(std::string(call) + " called unknown procedure " + hex(token));
        return nullptr;
    }
    if (it->second.freed) {
        faults_.push_back(std::string(call) + " called freed procedure instance " + hex(token));
        return nullptr;
    }
    return it->second.proc;
}

void ProcedureTable::task_ended(TaskId task, std::vector<Leak>& leaks) {
    for (auto& [token, entry] : entries_) {
        if (entry.instance && !entry.freed && entry.owner == task) {
            entry.freed = true;
            leaks.push_back({"procedure instance", "procedure instance " + hex(token)});
        }
    }
}

}  // namespace platform
