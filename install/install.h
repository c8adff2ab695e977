// INSTALL's own pieces: the run's state, the string table's numbers, the dialogs, the progress
// dialog, copying from the distribution disks and building Program Manager's groups.
#pragma once

#include <cstdint>

#include "setup_script.h"
#include "win16.h"
#include "win16/lzexpand.h"

inline constexpr int16_t PATH_SIZE = 65;  // 64 characters and the zero
inline constexpr int16_t TEXT_SIZE = 200;
inline constexpr int16_t DISK_PATH_SIZE = 128;

// The string table.
inline constexpr UINT IDS_COPYING = 317;
inline constexpr UINT IDS_SETUP_COPYING = 319;
inline constexpr UINT IDS_DISKS = 329;
inline constexpr UINT IDS_COPY_LIST = 332;
inline constexpr UINT IDS_GROUPS = 354;
inline constexpr UINT IDS_DISK_SPACE_ADVICE = 359;
inline constexpr UINT IDS_NO_SCRIPT = 372;
inline constexpr UINT IDS_NO_MEMORY = 393;
inline constexpr UINT IDS_BUILDING_GROUPS = 431;
inline constexpr UINT IDS_CONFIRM_EXIT = 432;
inline constexpr UINT IDS_INSTALL_ERROR = 433;
inline constexpr UINT IDS_MINSPACE = 434;
inline constexpr UINT IDS_SPACE_SHORT = 435;
inline constexpr UINT IDS_SCRIPT_NAME = 436;
inline constexpr UINT IDS_DEFDIR = 437;
inline constexpr UINT IDS_COMPLETE = 438;
inline constexpr UINT IDS_DOS_ERROR = 20000;
inline constexpr UINT IDS_NETWORK_ERROR = 20032;

// Dialogs and their controls.
inline constexpr int DLG_TARGET = 11;
inline constexpr int DLG_DISK = 16;
inline constexpr int DLG_COPY_ERROR = 19;
inline constexpr int DLG_PROGRESS = 400;
inline constexpr int ID_TARGET_FIELD = 200;
inline constexpr int ID_DISK_LABEL = 12;
inline constexpr int ID_DISK_FIELD = 11;
inline constexpr int ID_BAR = 401;
inline constexpr int ID_STATUS_1 = 4001;
inline constexpr int ID_RETRY = 4;
inline constexpr int ID_IGNORE = 5;
inline constexpr int ID_EXIT = 3;

// The exit request posted to the invisible main window (F3 or the progress dialog's Cancel).
inline constexpr WPARAM CMD_EXIT_REQUEST = 7;

// Progress bar messages.
inline constexpr UINT PRO_SETRANGE = 0x0400;
inline constexpr UINT PRO_SETPOS = 0x0402;
inline constexpr UINT PRO_ADVANCE = 0x0404;

// Copy outcomes besides the DOS error codes.
inline constexpr int16_t OUTCOME_OK = 0;
inline constexpr int16_t OUTCOME_MISSING = 2;
inline constexpr int16_t OUTCOME_WRITE = 29;

// Program-wide state.
extern HINSTANCE app_instance;
extern char source_root[PATH_SIZE];
extern char target_directory[PATH_SIZE];
extern BOOL monochrome;
extern HWND main_window;
extern HWND dde_window;

// The string-table text, or "" when there is none.
void LoadText(UINT id, LPSTR buffer, int16_t size);
// The string-table text, in a buffer of its own that holds until the next call for that slot
// (0 or 1), for names of sections and keys.
LPCSTR TextSlot(UINT id, int slot);
// Fills a format of the string table ("Copying %s", "DOS Error #%d", "%3d%%") into `out`, cut to
// size - 1 characters.
void FormatText(LPSTR out, int16_t size, LPCSTR format, LPCSTR text);
void FormatText(LPSTR out, int16_t size, LPCSTR format, int32_t number);

// Centres the dialog and replaces dotted references in its texts (every dialog, when it opens).
void PrepareDialog(HWND dialog);
// Yes/No "are you sure" box; TRUE for Yes.
BOOL ConfirmExit(HWND owner);
// The target-directory dialog: TRUE with target_directory set, FALSE when given up.
BOOL AskTargetDirectory();

BOOL RegisterProgressClasses(HINSTANCE instance);
void ProgressOpen();
void ProgressRelease();
void ProgressStatus(int line, LPCSTR format, LPCSTR argument);
void ProgressRange(WORD range);
void ProgressAdvance(WORD count);

// Copies at most size - 1 characters and the zero.
void CopyText(LPCSTR from, LPSTR to, int16_t size);
// Joins `directory` and `name` as the copy does into `out` (PATH_SIZE … DISK_PATH_SIZE bytes).
void JoinPath(LPCSTR directory, LPCSTR name, LPSTR out, int16_t size);
// The [disks] line of a disk identifier, or null.
LPCSTR DiskLine(char id);
// A disk path ("1:VELORA.EX_", "0:", "C:\X") as a path.
void ResolveLocation(LPCSTR location, LPSTR out, int16_t size);
// The part of a path after its last "\", "/" or ":", and the part before it.
LPCSTR FileNameOf(LPCSTR path);
void DirectoryOf(LPCSTR path, LPSTR out, int16_t size);
// Copies one file into the directory; the outcome code.
int16_t CopyOneFile(LPCSTR source_path, LPCSTR destination_directory);
// Copies what [app.copy.appstuff] lists; FALSE on failure or when the user exits.
BOOL CopyCopyList();
// Handles every waiting message; FALSE when the quit message was among them.
BOOL DispatchWaiting();

BOOL RegisterDdeClass(HINSTANCE instance);
HWND CreateDdeWindow(HINSTANCE instance);
// Builds [progman.groups] in Program Manager.
void BuildGroups();
