/*
 * Plays the host's end of the link from a script held in public fields. A message to the window
 * reaches the static procedure, which hands it to the current host through g_host; serve records
 * the request, lets answer write the result into the shared block, and then posts the reply. The
 * handshake has to be the first request, because it supplies the link window and the task that
 * later replies go to. Only one host can be current at a time.
 */
#include "hostlink/tests/test_host.h"

#include <cstring>

namespace hostlink_testing {

namespace {

// The window procedure is static and has no object of its own, so it finds the host here; the one
// constructed last wins.
TestHost* g_host = nullptr;

// Low byte first: 519, which is 0x0207, is stored as 07 02.
void put_word(unsigned char* bytes, uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

// Copies the NUL too, so a text may have at most HOSTLINK_BLOCK_SIZE - 1 bytes, 1535.
void put_text(unsigned char* bytes, const std::string& text) {
    std::memcpy(bytes, text.c_str(), text.size() + 1);
}

}  // namespace

TestHost::TestHost(platform::Scheduler& scheduler) {
    g_host = this;
    scheduler.start({"VELORA.EXE", [this] {
                         WNDCLASS host_class;
                         host_class.lpfnWndProc = procedure;
                         host_class.lpszClassName = "Velora";
                         RegisterClass(&host_class);
                         window_ = CreateWindow("Velora", "Velora", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                                100, HWND(), HMENU(), HINSTANCE(), nullptr);
                         MSG message;
                         while (GetMessage(&message, HWND(), 0, 0)) {
                             DispatchMessage(&message);
                         }
                         return 0;
                     }});
    // Gives the new task its turn to create the window, which window() then returns.
    scheduler.run_until_idle();
}

TestHost::~TestHost() {
    // A newer host may have taken over the pointer; destroying the older one must not detach it.
    if (g_host == this) {
        g_host = nullptr;
    }
}

std::vector<uint16_t> TestHost::codes() const {
    std::vector<uint16_t> result;
    for (const Request& request : requests_) {
        result.push_back(request.code);
    }
    return result;
}

LRESULT TestHost::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_HOSTLINK && g_host) {
        g_host->serve(wparam, HGLOBAL(LOWORD(lparam)));
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

void TestHost::serve(uint16_t code, HGLOBAL block_handle) {
    Request request;
    request.code = code;
    unsigned char* block = nullptr;
    if (block_handle) {
        block = static_cast<unsigned char*>(GlobalLock(block_handle));
        request.has_block = block != nullptr;
        if (block) {
            // The copy is taken before answer overwrites the block, so tests see what the command
            // sent.
            request.block.assign(block, block + HOSTLINK_BLOCK_SIZE);
        }
    }
    requests_.push_back(request);
    // erase returns 1 only while the code is still in the set, which makes each scripted event
    // happen once. This path unlocks the block itself because it leaves early, with no answer and
    // no reply.
    if (destroy_link_on.erase(code)) {
        if (block) {
            GlobalUnlock(block_handle);
        }
        DestroyWindow(link_);
        return;
    }
    if (block) {
        // Must come before the reply, which tells the command that the block is ready; for the
        // handshake it also sets the window that reply posts to.
        answer(code, block);
        GlobalUnlock(block_handle);
    }
    if (terminate_then_done_on.erase(code)) {
        reply(REPLY_TERMINATE);
        reply(REPLY_DONE);
        return;
    }
    reply(terminate_on.erase(code) ? REPLY_TERMINATE : REPLY_DONE);
}

// To the link window while it exists, else to the command's task, whose wait reads its whole
// queue.
void TestHost::reply(WPARAM code) {
    if (!PostMessage(link_, WM_HOSTLINK, code, 0)) {
        PostAppMessage(command_task_, WM_HOSTLINK, code, 0);
    }
}

void TestHost::answer(uint16_t code, unsigned char* block) {
    const char* text = reinterpret_cast<const char*>(block);
    switch (code) {
        case REQ_HANDSHAKE:
            link_ = HWND(static_cast<uint16_t>(block[0] | (block[1] << 8)));
            command_task_ = GetWindowTask(link_);
            // Overwrites the two bytes that carried the window handle, so the handle is read
            // first.
            put_word(block, handshake_answer);
            break;
        case REQ_PRINT:
            console_ += text;
            break;
        case REQ_PUTS:
            console_ += std::string(text) + "\n";
            break;
        case REQ_PUTCH:
            console_ += static_cast<char>(block[0]);
            break;
        case REQ_ERROR:
            errors_.emplace_back(text);
            break;
        case REQ_ARGLINE:
            put_text(block, argument_text);
            break;
        case REQ_SWITCHES:
            put_text(block, "");
            break;
        case REQ_GETLINE:
            if (lines.empty()) {
                block[0] = 0xFF;
            } else {
                put_text(block, lines.front());
                lines.pop_front();
            }
            break;
        case REQ_GETKEY:
            put_word(block, key);
            break;
        case REQ_LIST_FILES:
            put_word(block, list_count);
            break;
        case REQ_EXIT:
            // The cast restores the sign: bytes FF FF are recorded as -1.
            exit_code_ = static_cast<int16_t>(block[0] | (block[1] << 8));
            break;
        default:
            break;
    }
}

}  // namespace hostlink_testing
