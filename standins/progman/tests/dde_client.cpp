/*
 * Plays a DDE client against the server from a separate task and writes what it sees into the
 * caller's DdeClientRun. client_task connects, optionally starts the server and tries again, then
 * sends the commands one at a time, waiting for each answer before the next. The initiate's answer
 * arrives in the window procedure, while later answers are taken straight from the message queue.
 * g_run links the window procedure to the current run, so only one run can be connecting at a
 * time.
 */
#include "dde_client.h"

#include <cstring>

#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"

namespace progman::testing {
namespace {

DdeClientRun* g_run = nullptr;

LRESULT client_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Only the first answer is taken; once server is set, further acknowledgements go to the
    // default procedure.
    if (message == WM_DDE_ACK && g_run && !g_run->server) {
        g_run->server = HWND(wparam);
        for (ATOM atom : {LOWORD(lparam), HIWORD(lparam)}) {
            char name[32] = {};
            GlobalGetAtomName(atom, name, sizeof name);
            g_run->answer_atoms.push_back(name);
            // The atoms of an initiate's answer belong to the receiver, which deletes them after
            // reading their names.
            GlobalDeleteAtom(atom);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

ATOM atom_of(const char* name) {
    return name ? GlobalAddAtom(name) : ATOM(0);
}

void connect(DdeClientRun& run) {
    ATOM application = atom_of(run.application);
    ATOM topic = atom_of(run.topic);
    // A send, not a post: any answer has already set run.server when this returns, and the atoms
    // can then be released.
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, run.client.value(), MAKELONG(application, topic));
    for (ATOM atom : {application, topic}) {
        if (atom) {
            GlobalDeleteAtom(atom);
        }
    }
}

// Waits, as the installer does, for the first DDE message from the server.
MSG wait_for_server(const DdeClientRun& run) {
    MSG msg;
    // The filter leaves other messages in the queue; DDE messages from other windows are dropped.
    while (GetMessage(&msg, HWND(), WM_DDE_FIRST, WM_DDE_LAST)) {
        if (HWND(msg.wParam) == run.server) {
            return msg;
        }
    }
    return msg;
}

void execute(DdeClientRun& run, const std::string& command) {
    // One byte more than the text, for the terminating zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
    std::memcpy(GlobalLock(block), command.c_str(), command.size() + 1);
    GlobalUnlock(block);
    PostMessage(run.server, WM_DDE_EXECUTE, run.client.value(), MAKELONG(0, block.value()));
    MSG answer = wait_for_server(run);
    if (answer.message == WM_DDE_TERMINATE) {
        ++run.terminates_received;
    } else {
        // The high word should name the block that was posted, and an unchanged size shows that
        // the server did not free it.
        run.acks.push_back({LOWORD(answer.lParam), HIWORD(answer.lParam) == block.value(),
                            GlobalSize(block) == command.size() + 1});
    }
    GlobalFree(block);
}

int client_task(DdeClientRun& run) {
    WNDCLASS wc;
    wc.lpfnWndProc = client_procedure;
    wc.lpszClassName = "ddeClass";
    RegisterClass(&wc);
    run.client = CreateWindow("ddeClass", "", 0, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
    g_run = &run;
    connect(run);
    if (!run.server && run.start_server) {
        WinExec("PROGMAN", SW_SHOWNORMAL);
        connect(run);
    }
    if (!run.server) {
        return 1;
    }
    if (run.on_connect) {
        run.on_connect(run.server);
    }
    if (run.terminate_first) {
        PostMessage(run.server, WM_DDE_TERMINATE, run.client.value(), 0);
        if (wait_for_server(run).message == WM_DDE_TERMINATE) {
            ++run.terminates_received;
        }
    }
    for (size_t i = 0; i < run.commands.size(); ++i) {
        // With a single command, that command is also the last, so the hook runs before it.
        if (i + 1 == run.commands.size() && run.before_last) {
            run.before_last(run.server);
        }
        execute(run, run.commands[i]);
    }
    g_run = nullptr;
    DestroyWindow(run.client);
    return 0;
}

}  // namespace

void start_dde_client(DdeClientRun& run) {
    // The task holds the run by reference, so the caller must keep it alive until the task has
    // ended.
    platform::Session::current().scheduler().start({"client", [&run] { return client_task(run); }});
}

}  // namespace progman::testing
