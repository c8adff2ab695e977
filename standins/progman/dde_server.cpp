#include "standins/progman/dde_server.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "standins/progman/inspection.h"

namespace progman {
namespace {

constexpr const char* service_name = "PROGMAN";

// A zero atom stands for any name.
bool names_us(ATOM atom) {
    if (atom == 0) {
        return true;
    }
    char name[64] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    return same_name(name, service_name);
}

// The command string of a client's block: up to its terminating zero, never past the block.
std::optional<std::string> block_text(HGLOBAL block) {
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) {
        return std::nullopt;
    }
    DWORD size = GlobalSize(block);
    std::string text(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    return text;
}

}  // namespace

DdeServer::DdeServer(Executor executor, std::function<void()> exit)
    : executor_(std::move(executor)), exit_(std::move(exit)) {}

bool DdeServer::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    HWND client(wparam);
    switch (message) {
        case WM_DDE_INITIATE:
            initiate(client, LOWORD(lparam), HIWORD(lparam));
            return true;
        case WM_DDE_EXECUTE:
            execute(client, HGLOBAL(HIWORD(lparam)));
            return true;
        case WM_DDE_TERMINATE:
            terminate(client);
            return true;
        default:
            return false;
    }
}

bool DdeServer::connected(HWND client) const {
    return std::find(clients_.begin(), clients_.end(), client) != clients_.end();
}

void DdeServer::initiate(HWND client, ATOM application, ATOM topic) {
    if (client == server_ || !IsWindow(client) || !names_us(application) || !names_us(topic)) {
        return;
    }
    if (!connected(client)) {
        clients_.push_back(client);
    }
    // The client deletes the atoms it is answered with, so each answer carries new ones.
    ATOM our_application = GlobalAddAtom(service_name);
    ATOM our_topic = GlobalAddAtom(service_name);
    SendMessage(client, WM_DDE_ACK, server_.value(), MAKELONG(our_application, our_topic));
}

// The client's block stays the client's: it is read under a lock and never freed here. A
// request from a window that never connected is refused rather than ignored, so that its sender
// is not left waiting.
void DdeServer::execute(HWND client, HGLOBAL commands) {
    Inspection& record = inspection_record();
    LoggedExecute& logged = record.executes.emplace_back();
    logged.main_window_disabled = !IsWindowEnabled(server_);
    std::optional<std::string> text = block_text(commands);
    logged.text = text.value_or("");
    ExecuteOutcome outcome = ExecuteOutcome::Refused;
    if (text && connected(client)) {
        std::optional<std::vector<DdeCommand>> parsed = parse_dde_commands(*text);
        if (parsed) {
            outcome = executor_(*parsed);
        }
    }
    WORD status = outcome == ExecuteOutcome::Refused ? 0 : DDE_FACK;
    record.executes.back().status = status;
    PostMessage(client, WM_DDE_ACK, server_.value(), MAKELONG(status, commands.value()));
    if (outcome == ExecuteOutcome::AcceptedThenExit) {
        exit_();
    }
}

void DdeServer::terminate(HWND client) {
    if (!connected(client)) {
        return;
    }
    std::erase(clients_, client);
    PostMessage(client, WM_DDE_TERMINATE, server_.value(), 0);
}

void DdeServer::terminate_all() {
    for (HWND client : clients_) {
        PostMessage(client, WM_DDE_TERMINATE, server_.value(), 0);
    }
    clients_.clear();
}

}  // namespace progman
