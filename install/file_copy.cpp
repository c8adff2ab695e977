// Copying one file from a distribution disk, expanded when it was compressed, and the message
// handling between files.
#include <cstring>

#include "install/install.h"

// The part after the last "\", "/" or ":".
LPCSTR FileNameOf(LPCSTR path) {
    LPCSTR name = path;
    for (LPCSTR c = path; *c; ++c) {
        if (*c == '\\' || *c == '/' || *c == ':') {
            name = c + 1;
        }
    }
    return name;
}

void DirectoryOf(LPCSTR path, LPSTR out, int16_t size) {
    size_t length = static_cast<size_t>(FileNameOf(path) - path);
    if (length > 1 && (path[length - 1] == '\\' || path[length - 1] == '/') &&
        path[length - 2] != ':') {
        --length;
    }
    if (length > static_cast<size_t>(size - 1)) {
        length = static_cast<size_t>(size - 1);
    }
    std::memcpy(out, path, length);
    out[length] = '\0';
}

static void upper_case(LPSTR text) {
    for (; *text; ++text) {
        if (*text >= 'a' && *text <= 'z') {
            *text = static_cast<char>(*text - 'a' + 'A');
        }
    }
}

// A destination that cannot be created reports its DOS error, except one the caller would take
// for a missing source (2), which is reported as a failed write.
static int16_t create_failure(const OFSTRUCT& info) {
    int16_t code = static_cast<int16_t>(info.nErrCode);
    return code == 0 || code == OUTCOME_MISSING ? OUTCOME_WRITE : code;
}

int16_t CopyOneFile(LPCSTR source_path, LPCSTR destination_directory) {
    char name[DISK_PATH_SIZE];
    char folder[DISK_PATH_SIZE];
    char source[DISK_PATH_SIZE];
    CopyText(FileNameOf(source_path), name, sizeof name);
    DirectoryOf(source_path, folder, sizeof folder);
    JoinPath(folder, name, source, sizeof source);

    OFSTRUCT source_info{};
    HFILE from = LZOpenFile(source, &source_info, OF_READ);
    if (from < 0) {
        return OUTCOME_MISSING;
    }
    char expanded[OFS_MAXPATHNAME];
    char destination[DISK_PATH_SIZE];
    LPCSTR destination_name =
        GetExpandedName(source, expanded) == TRUE ? FileNameOf(expanded) : name;
    JoinPath(destination_directory, destination_name, destination, sizeof destination);
    char shown[DISK_PATH_SIZE];
    std::strcpy(shown, destination);
    upper_case(shown);
    ProgressStatus(3, "To %s", shown);

    dos_setfileattr(destination, DOS_A_NORMAL);
    dos_unlink(destination);
    OFSTRUCT destination_info{};
    HFILE to = LZOpenFile(destination, &destination_info, OF_CREATE);
    if (to < 0) {
        LZClose(from);
        return create_failure(destination_info);
    }
    LONG copied = LZCopy(from, to);
    LZClose(to);
    LZClose(from);
    if (copied < 0) {
        // What was written is not the file: leave no part of it behind.
        dos_unlink(destination);
        return OUTCOME_WRITE;
    }
    return OUTCOME_OK;
}

BOOL DispatchWaiting() {
    BOOL quit = FALSE;
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = TRUE;
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_F3) {
            PostMessage(main_window, WM_COMMAND, CMD_EXIT_REQUEST, 0);
        } else {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !quit;
}
