// Program Manager's groups over DDE: the installer is a client of the server "PROGMAN", topic
// "PROGMAN"; each group of [progman.groups] is replaced by a new one holding the items of the
// section named like it.
#include <cstring>
#include <initializer_list>

#include "install/install.h"

static HWND server;
static BOOL initiating;
static WORD last_status;

// How often the wait for an answer checks that the server is still there.
static constexpr UINT SERVER_CHECK_MS = 250;
static constexpr UINT SERVER_CHECK_TIMER = 1;

static LRESULT dde_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DDE_ACK) {
        if (initiating) {
            if (!server) {
                server = HWND(wparam);
            }
            GlobalDeleteAtom(LOWORD(lparam));
            GlobalDeleteAtom(HIWORD(lparam));
        } else {
            last_status = LOWORD(lparam) & DDE_FACK;
        }
        return 0;
    }
    if (message == WM_DDE_TERMINATE) {
        PostMessage(HWND(wparam), WM_DDE_TERMINATE, hwnd.value(), 0);
        if (HWND(wparam) == server) {
            server = HWND();
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

BOOL RegisterDdeClass(HINSTANCE instance) {
    WNDCLASS dde;
    dde.lpfnWndProc = dde_procedure;
    dde.hInstance = instance;
    dde.lpszClassName = "ddeClass";
    return RegisterClass(&dde) != 0;
}

HWND CreateDdeWindow(HINSTANCE instance) {
    return CreateWindow("ddeClass", "", 0, 0, 0, 0, 0, HWND(), HMENU(), instance, nullptr);
}

static void broadcast_initiate(ATOM application, ATOM topic) {
    initiating = TRUE;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, dde_window.value(), MAKELONG(application, topic));
    initiating = FALSE;
}

static HWND connect() {
    ATOM application = GlobalAddAtom("PROGMAN");
    ATOM topic = GlobalAddAtom("PROGMAN");
    broadcast_initiate(application, topic);
    if (!server) {
        WinExec("PROGMAN", SW_SHOWNORMAL);
        broadcast_initiate(application, topic);
    }
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    return server;
}

// Waits for the server's answer to an execute, handling only DDE messages; a server window that
// is gone ends the wait too, since it will never answer.
static WORD wait_for_answer() {
    LockData(0);
    SetTimer(dde_window, SERVER_CHECK_TIMER, SERVER_CHECK_MS, nullptr);
    WORD result = 0;
    MSG msg;
    while (server && IsWindow(server) && GetMessage(&msg, dde_window, WM_TIMER, WM_DDE_LAST)) {
        if (msg.message == WM_TIMER) {
            continue;
        }
        if (msg.message < WM_DDE_FIRST) {
            continue;
        }
        HWND sender = HWND(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (sender != server && server) {
            continue;
        }
        if (msg.message == WM_DDE_ACK) {
            result = last_status;
            break;
        }
        if (msg.message == WM_DDE_DATA || msg.message == WM_DDE_TERMINATE) {
            result = msg.message == WM_DDE_DATA ? 1 : 0;
            break;
        }
    }
    KillTimer(dde_window, SERVER_CHECK_TIMER);
    UnlockData(0);
    return result;
}

// Sends the parts joined as one command, in a block sized to it, so that no name or path is
// ever cut short.
static WORD execute(std::initializer_list<LPCSTR> parts) {
    if (!server) {
        return 0;
    }
    DWORD length = 0;
    for (LPCSTR part : parts) {
        length += static_cast<DWORD>(std::strlen(part));
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length + 1);
    char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!text) {
        if (block) {
            GlobalFree(block);
        }
        return 0;
    }
    text[0] = '\0';
    for (LPCSTR part : parts) {
        std::strcat(text, part);
    }
    GlobalUnlock(block);
    WORD result = 0;
    if (PostMessage(server, WM_DDE_EXECUTE, dde_window.value(), MAKELONG(0, block.value()))) {
        result = wait_for_answer();
    }
    GlobalFree(block);
    return result;
}

// The section named like the group. The loader drops blanks outside quotes, so the header of a
// group named "Velora Tools" reads [VeloraTools]: that name serves when the other is missing.
static LPCSTR item_section(LPCSTR group) {
    LPCSTR section = ScriptSection(group);
    if (section) {
        return section;
    }
    char packed[TEXT_SIZE];
    int16_t length = 0;
    for (LPCSTR c = group; *c && length < TEXT_SIZE - 1; ++c) {
        if (*c != ' ' && *c != '\t') {
            packed[length++] = *c;
        }
    }
    packed[length] = '\0';
    return ScriptSection(packed);
}

static void add_items(LPCSTR group) {
    for (LPCSTR line = item_section(group); line; line = ScriptNextLine(line)) {
        char title[TEXT_SIZE];
        char program[TEXT_SIZE];
        char icon[TEXT_SIZE];
        char index[TEXT_SIZE];
        char path[2 * TEXT_SIZE];
        char number[12];
        ScriptField(line, 1, title, sizeof title);
        ScriptField(line, 2, program, sizeof program);
        ScriptField(line, 3, icon, sizeof icon);
        ScriptField(line, 4, index, sizeof index);
        int32_t value = 0;
        for (LPCSTR c = index; *c >= '0' && *c <= '9'; ++c) {
            value = value * 10 + (*c - '0');
        }
        FormatText(number, sizeof number, "%d", value);
        JoinPath(target_directory, program, path, sizeof path);
        ProgressStatus(3, "%s", title);
        execute({"[additem(", path, ",\"", title, "\",", icon, ",", number, ")]"});
    }
}

static void build_group(LPCSTR name) {
    ProgressStatus(2, "%s", name);
    if (!server) {
        if (!connect()) {
            return;
        }
        BringWindowToTop(server);
        ShowWindow(server, SW_RESTORE);
        EnableWindow(server, FALSE);
    }
    execute({"[deletegroup(", name, ")]"});
    execute({"[creategroup(", name, ")]"});
    add_items(name);
    ProgressAdvance(1);
}

void BuildGroups() {
    LPCSTR groups = ScriptSection(TextSlot(IDS_GROUPS, 0));
    if (!groups) {
        return;
    }
    ProgressOpen();
    char status[TEXT_SIZE];
    LoadText(IDS_BUILDING_GROUPS, status, sizeof status);
    ProgressStatus(1, status, nullptr);
    ProgressRange(static_cast<WORD>(ScriptLineCount(TextSlot(IDS_GROUPS, 0))));
    char name[TEXT_SIZE];
    char mark[TEXT_SIZE];
    for (LPCSTR line = groups; line; line = ScriptNextLine(line)) {
        ScriptField(line, 1, name, sizeof name);
        build_group(name);
    }
    for (LPCSTR line = groups; line; line = ScriptNextLine(line)) {
        if (!ScriptField(line, 2, mark, sizeof mark) || !mark[0]) {
            ScriptField(line, 1, name, sizeof name);
            execute({"[showgroup(", name, ",2)]"});
        }
    }
    for (LPCSTR line = groups; line; line = ScriptNextLine(line)) {
        if (ScriptField(line, 2, mark, sizeof mark)) {
            ScriptField(line, 1, name, sizeof name);
            execute({"[creategroup(", name, ")]"});
            break;
        }
    }
    if (server) {
        EnableWindow(server, TRUE);
        execute({"[exitprogman(1)]"});
        server = HWND();
    }
    ProgressRelease();
}
