// Copying what [app.copy.appstuff] lists, disk by disk, with the disk prompt (16) when a file is
// not where the script says and the file-copy error box (19) when a copy fails.
#include <cstring>

#include "install/install.h"

// In bytes; below this a failed write also gets the disk space advice.
static constexpr int32_t NEARLY_FULL = 50000;

// Carries data both ways: the directory to propose goes in, the typed one comes out. It lives on
// the stack of ask_for_disk, which waits until the dialog has closed.
struct DiskPrompt {
    char id;
    char directory[DISK_PATH_SIZE];
};

static BOOL disk_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Only WM_INITDIALOG brings the pointer in lparam, so it is kept for the later WM_COMMAND.
    // This allows one such dialog at a time.
    static DiskPrompt* prompt;
    if (message == WM_INITDIALOG) {
        prompt = reinterpret_cast<DiskPrompt*>(lparam);
        PrepareDialog(dialog);
        char label[TEXT_SIZE];
        ScriptField(DiskLine(prompt->id), 2, label, sizeof label);
        SetDlgItemText(dialog, ID_DISK_LABEL, label);
        SendDlgItemMessage(dialog, ID_DISK_FIELD, EM_LIMITTEXT, DISK_PATH_SIZE - 1, 0);
        SetDlgItemText(dialog, ID_DISK_FIELD, prompt->directory);
        MessageBeep(0);
        return TRUE;
    }
    if (message == WM_COMMAND && (wparam == IDOK || wparam == IDCANCEL)) {
        if (wparam == IDOK) {
            // Cancel skips this, so the proposed directory stays unchanged.
            GetDlgItemText(dialog, ID_DISK_FIELD, prompt->directory, sizeof prompt->directory);
        }
        EndDialog(dialog, static_cast<int>(wparam));
        return TRUE;
    }
    return FALSE;
}

// Asks for the disk; TRUE with the typed directory in `directory`, which also becomes the
// source root when it fits there.
static BOOL ask_for_disk(char id, LPSTR directory) {
    DiskPrompt prompt{id, {}};
    CopyText(directory, prompt.directory, sizeof prompt.directory);
    if (DialogBoxParam(app_instance, MAKEINTRESOURCE(DLG_DISK), main_window, disk_procedure,
                       reinterpret_cast<LPARAM>(&prompt)) != IDOK) {
        return FALSE;
    }
    // The caller's buffer must hold DISK_PATH_SIZE characters.
    std::strcpy(directory, prompt.directory);
    if (std::strlen(prompt.directory) < sizeof source_root) {
        std::strcpy(source_root, prompt.directory);
    }
    return TRUE;
}

// Free bytes on the current drive, which is what drive number 0 means, or -1 when the query fails.
// The first factor is widened to 32 bits before multiplying: 2,000 clusters of 4 sectors of 512
// bytes give 4,096,000.
static int32_t default_drive_free() {
    diskfree_t free{};
    if (dos_getdiskfree(0, &free) != 0) {
        return -1;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(free.avail_clusters) *
                                free.sectors_per_cluster * free.bytes_per_sector);
}

// Outcome 5 first looks for the string numbered IDS_DOS_ERROR + 5. If that is empty, the number is
// put into a general text, the DOS one up to 32 and the network one above.
static void error_text(int16_t outcome, LPSTR text, int16_t size) {
    LoadText(IDS_DOS_ERROR + static_cast<UINT>(outcome), text, size);
    if (!text[0]) {
        char format[TEXT_SIZE];
        LoadText(outcome <= 32 ? IDS_DOS_ERROR : IDS_NETWORK_ERROR, format, sizeof format);
        FormatText(text, size, format, static_cast<int32_t>(outcome));
    }
}

static BOOL error_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        PrepareDialog(dialog);
        SetDlgItemText(dialog, ID_STATUS_1, reinterpret_cast<LPCSTR>(lparam));
        return TRUE;
    }
    if (message == WM_COMMAND && (wparam == ID_RETRY || wparam == ID_IGNORE || wparam == ID_EXIT)) {
        EndDialog(dialog, static_cast<int>(wparam));
        return TRUE;
    }
    return FALSE;
}

// Retry, Ignore or Exit.
static int copy_error_box(int16_t outcome, LPCSTR path) {
    // Room for the message, the advice and the path. The newline fits because each loaded text
    // leaves a place for its NUL.
    char text[2 * TEXT_SIZE + DISK_PATH_SIZE];
    error_text(outcome, text, TEXT_SIZE);
    std::strcat(text, "\n");
    // A failed query gives -1, which also counts as nearly full.
    if (outcome == OUTCOME_WRITE && default_drive_free() < NEARLY_FULL) {
        LoadText(IDS_DISK_SPACE_ADVICE, text + std::strlen(text), TEXT_SIZE);
    }
    std::strncat(text, path, DISK_PATH_SIZE);
    return DialogBoxParam(app_instance, MAKEINTRESOURCE(DLG_COPY_ERROR), main_window,
                          error_procedure, reinterpret_cast<LPARAM>(text));
}

// One entry: copied, or passed over after Ignore (TRUE); Exit (FALSE).
static BOOL copy_entry(LPCSTR location, LPCSTR destination) {
    char source[DISK_PATH_SIZE];
    ResolveLocation(location, source, sizeof source);
    for (;;) {
        int16_t outcome = CopyOneFile(source, destination);
        if (outcome == OUTCOME_MISSING) {
            char directory[DISK_PATH_SIZE];
            DirectoryOf(source, directory, sizeof directory);
            // "2:A.EXE" asks for disk 2; a location without a disk asks for disk 1.
            if (ask_for_disk(location[0] && location[1] == ':' ? location[0] : '1', directory)) {
                JoinPath(directory, FileNameOf(source), source, sizeof source);
                continue;
            }
        }
        if (outcome == OUTCOME_OK) {
            return TRUE;
        }
        char path[DISK_PATH_SIZE];
        // A failed write names the destination file, other outcomes the source.
        if (outcome == OUTCOME_WRITE) {
            JoinPath(destination, FileNameOf(source), path, sizeof path);
        } else {
            std::strcpy(path, source);
        }
        switch (copy_error_box(outcome, path)) {
            case ID_RETRY:
                // Starts again from the script's location, not from the path built with the typed
                // directory.
                ResolveLocation(location, source, sizeof source);
                break;
            case ID_IGNORE:
                return TRUE;
            // A box that could not be opened returns -1 and so ends the run like Exit.
            default:
                return FALSE;
        }
    }
}

static char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The pass that takes an entry: 0 for disk 1 and entries without a disk, 1 to 8 for disks 2 to
// 9, then the letters in order; anything else is taken by a last pass, so that no entry is lost.
static int16_t pass_of(LPCSTR location) {
    if (!location[0] || location[1] != ':' || location[0] == '1') {
        return 0;
    }
    char id = lower(location[0]);
    if (id >= '2' && id <= '9') {
        // '2' gives 1 and '9' gives 8; below, 'a' gives 9 and 'z' gives 34, which leaves 35 for
        // the rest.
        return static_cast<int16_t>(id - '1');
    }
    if (id >= 'a' && id <= 'z') {
        return static_cast<int16_t>(9 + id - 'a');
    }
    return 35;
}
// Must stay one more than the highest value pass_of returns, or the entries of the last pass would
// never be copied.
static constexpr int16_t PASSES = 36;

// Copies one entry of a pass; FALSE when the run ends.
static BOOL take_entry(LPCSTR location, LPCSTR description, LPCSTR destination) {
    // An entry whose file name starts with "*" counts as done without a copy and without moving
    // the progress bar.
    if (FileNameOf(location)[0] == '*') {
        return TRUE;
    }
    if (description && description[0]) {
        char format[TEXT_SIZE];
        LoadText(IDS_COPYING, format, sizeof format);
        ProgressStatus(2, format, description);
        // Handles waiting messages before the copy starts, so a quit is noticed here and not only
        // after the file.
        if (!DispatchWaiting()) {
            return FALSE;
        }
    }
    if (!copy_entry(location, destination)) {
        return FALSE;
    }
    // Reached after Ignore as well, so a file passed over still moves the bar.
    ProgressAdvance(1);
    return DispatchWaiting();
}

// Walks the whole list once for each pass, which groups entries by disk and keeps the script's
// order within a disk: 2:A, 1:B, 2:C are copied as B, A, C.
static BOOL copy_listed(LPCSTR first, LPCSTR destination) {
    for (int16_t pass = 0; pass < PASSES; ++pass) {
        for (LPCSTR entry = first; entry; entry = ScriptNextLine(entry)) {
            char location[DISK_PATH_SIZE];
            char description[TEXT_SIZE];
            ScriptField(entry, 1, location, sizeof location);
            if (pass_of(location) != pass) {
                continue;
            }
            BOOL described = ScriptField(entry, 2, description, sizeof description);
            if (!take_entry(location, described ? description : nullptr, destination)) {
                return FALSE;
            }
        }
    }
    return TRUE;
}

static BOOL copy_line(LPCSTR line) {
    char source[DISK_PATH_SIZE];
    char location[DISK_PATH_SIZE];
    char destination[DISK_PATH_SIZE];
    ScriptField(line, 1, source, sizeof source);
    ScriptField(line, 2, location, sizeof location);
    ResolveLocation(location, destination, sizeof destination);
    // "#name" stands for all entries of the section "name"; any other source is a single file. A
    // section that does not exist is skipped as a success.
    LPCSTR listed = source[0] == '#' ? ScriptSection(source + 1) : nullptr;
    if (source[0] == '#' && !listed) {
        return TRUE;
    }
    // The result is ignored: the directory may already exist, and if it could not be made,
    // creating the file in it fails and is reported there.
    dos_mkdir(destination);
    // A drive that is not ready now fails the call instead of raising the system's own box, so the
    // prompts here can deal with it. The mode is put back whether or not the copy succeeded.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    BOOL copied =
        listed ? copy_listed(listed, destination) : take_entry(source, nullptr, destination);
    SetErrorMode(0);
    return copied;
}

// Walks the list twice, first to size the progress bar and then to copy. FALSE means that there is
// no such list or that the run was ended early.
BOOL CopyCopyList() {
    LPCSTR list = ScriptSection(TextSlot(IDS_COPY_LIST, 0));
    if (!list) {
        return FALSE;
    }
    char status[TEXT_SIZE];
    LoadText(IDS_SETUP_COPYING, status, sizeof status);
    ProgressStatus(1, status, nullptr);
    int32_t total = 0;
    for (LPCSTR line = list; line; line = ScriptNextLine(line)) {
        char source[DISK_PATH_SIZE];
        ScriptField(line, 1, source, sizeof source);
        // A section of 12 lines and two single files make a total of 14.
        total += source[0] == '#' ? ScriptLineCount(source + 1) : 1;
    }
    ProgressRange(static_cast<WORD>(total));
    for (LPCSTR line = list; line; line = ScriptNextLine(line)) {
        if (!copy_line(line)) {
            return FALSE;
        }
    }
    return TRUE;
}
