// The host link: start-up against the host shell named on the command line, the shared block,
// one request at a time with its reply wait, termination by the host, and the exit sequence.
#include <cstring>

#include "hostlink/hostlink.h"

int16_t error_count = 0;
int16_t console_mode = 0;

static HWND host_window;
static HINSTANCE app_instance;
static HWND link_window;
static HGLOBAL link_block;
// Stays 3 until command_main returns, so a command that the host terminates in mid-run reports 3.
static int16_t exit_code = 3;

static const char host_class_name[] = "Velora";

static LRESULT link_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The quit message makes GetMessage return 0 in wait_reply, so a request still waiting for its
    // reply ends with 0.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    // Swallowed because DefWindowProc would answer WM_CLOSE by destroying the link window, which
    // would end a pending wait.
    if (message == WM_CLOSE) {
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

// The command line is the host window's handle in decimal, read in 16-bit arithmetic; any
// character other than a digit before the end (a blank too) makes it 0.
static uint16_t parse_host_handle(const char* text) {
    uint16_t value = 0;
    const char* p = text;
    while (*p >= '0' && *p <= '9') {
        // The cast wraps at 65536: "65541" runs through 6, 65, 655 and 6554 to 65541, which is
        // kept as 5.
        value = static_cast<uint16_t>(value * 10 + (*p - '0'));
        ++p;
    }
    return *p == '\0' ? value : 0;
}

// The library is loaded for this one box and released after it. A LoadLibrary result below 32 is
// an error code; then, as when the entry point is not found, no box appears and the caller simply
// goes on.
static void bwcc_message_box(const char* text, const char* caption, UINT style) {
    HINSTANCE bwcc = LoadLibrary("BWCC.DLL");
    if (bwcc.value() < 32) {
        return;
    }
    auto box = reinterpret_cast<int (*)(HWND, LPCSTR, LPCSTR, UINT)>(
        GetProcAddress(bwcc, MAKEINTRESOURCE(9)));
    if (box) {
        box(HWND(), text, caption, style);
    }
    FreeLibrary(bwcc);
}

// host_window is set only once the class name matches, case included, because host_request takes a
// null host_window to mean that there is no host. The link window has no size and is not made
// visible; its class is named after the command line, that is, the digits of the host's handle.
static int attach_host(char* command_line) {
    host_window = HWND();
    HWND candidate(parse_host_handle(command_line));
    char class_name[128];
    if (!GetClassName(candidate, class_name, sizeof class_name) ||
        std::strcmp(class_name, host_class_name) != 0) {
        return 0;
    }
    host_window = candidate;
    WNDCLASS link_class = {};
    link_class.style = 0;
    link_class.lpfnWndProc = link_window_proc;
    link_class.hInstance = app_instance;
    link_class.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    link_class.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    link_class.lpszClassName = command_line;
    RegisterClass(&link_class);
    link_window = CreateWindow(command_line, "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, HWND(), HMENU(),
                               app_instance, nullptr);
    return link_window ? 1 : 0;
}

static void show_requires_host() {
    char module_path[128];
    std::memset(module_path, 0, sizeof module_path);
    GetModuleFileName(app_instance, module_path, sizeof module_path);
    bwcc_message_box("This program requires Velora to run!", module_path,
                     MB_OK | MB_ICONEXCLAMATION);
}

// The first word serves both ways: it leaves as the link window's handle and comes back as the
// host's verdict, 0 for accepted. That is why the payload is copied back.
static int check_version() {
    uint16_t payload[2] = {link_window.value(), HOSTLINK_VERSION};
    if (!host_request(REQ_HANDSHAKE, payload, sizeof payload, 1)) {
        return 0;
    }
    if (payload[0] != 0) {
        bwcc_message_box(
            "\nThis External Command was intended to be run on a newer version of Velora!",
            "Velora Version Error", MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

// The host ends the command with REPLY_TERMINATE. While the exit handler itself waits for
// replies, a further terminate is ignored: the handler still has requests to send, and the host
// answers them.
static void terminate_command() {
    if (!rt_exiting()) {
        rt_exit(exit_code);
    }
}

// Gives 1 for REPLY_DONE and 0 when a quit message ends the loop. Other messages are dispatched
// meanwhile, so window procedures can run in the middle of a host request.
static int16_t wait_reply() {
    MSG message;
    while (GetMessage(&message, HWND(), 0, 0)) {
        TranslateMessage(&message);
        if (message.message != WM_HOSTLINK) {
            DispatchMessage(&message);
        } else if (message.wParam == REPLY_DONE) {
            return 1;
        } else if (message.wParam == REPLY_TERMINATE) {
            terminate_command();
        }
    }
    return 0;
}

// Gives 1 once the host has replied, 0 when nothing could be sent or the wait was cut short. All
// payloads share link_block, so a second request must not start before the first has its reply. A
// null payload needs no block and is posted with a zero lParam.
int16_t host_request(uint16_t code, void* payload, uint16_t size, int copy_back) {
    if (!host_window) {
        return 0;
    }
    if (!payload) {
        return PostMessage(host_window, WM_HOSTLINK, code, 0) ? wait_reply() : 0;
    }
    if (size > HOSTLINK_BLOCK_SIZE) {
        return 0;
    }
    void* block = GlobalLock(link_block);
    if (!block) {
        return 0;
    }
    std::memcpy(block, payload, size);
    GlobalUnlock(link_block);
    int16_t result = 0;
    if (PostMessage(host_window, WM_HOSTLINK, code, MAKELPARAM(link_block.value(), 0))) {
        result = wait_reply();
    }
    // The copy does not depend on result: if the host wrote nothing, the caller gets back the
    // bytes it sent.
    if (copy_back) {
        block = GlobalLock(link_block);
        if (block) {
            std::memcpy(payload, block, size);
            GlobalUnlock(link_block);
        }
    }
    return result;
}

void notify_exit(int16_t code) {
    int16_t payload = code;
    host_request(REQ_EXIT, &payload, sizeof payload, 0);
}

// The exit notice goes last, and its payload travels in link_block, so the block can be freed only
// after it.
static void link_exit_handler() {
    host_progress_end();
    host_console_mode(0);
    notify_exit(exit_code);
    GlobalFree(link_block);
    link_block = HGLOBAL();
}

static int WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
    app_instance = instance;
    if (!attach_host(command_line)) {
        show_requires_host();
        return 0;
    }
    link_block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, HOSTLINK_BLOCK_SIZE);
    if (!link_block) {
        bwcc_message_box("Out of Memory!", "Fatal Error", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The exit handler is not registered yet, so a refused command sends its exit notice and frees
    // the block here.
    if (!check_version()) {
        notify_exit(255);
        GlobalFree(link_block);
        link_block = HGLOBAL();
        return 0;
    }
    build_argv(instance);
    // Registered before command_main so that a terminate during the command still sends the
    // closing requests.
    rt_atexit(link_exit_handler);
    exit_code = command_main();
    return exit_code;
}

extern "C" const MODULEDEFINITION velora_module = {MODULE_PROGRAM, WinMain, nullptr, nullptr, 0, 0};
