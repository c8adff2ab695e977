// The platform's file API on top of the DOS machine: the handle-based family, OpenFile, and the
// machine facts a program asks the system for. None of these yields.
#pragma once

#include <cstddef>

#include "win16/types.h"

inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;

inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_COMPAT = 0x0000;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_VERIFY = 0x0400;
inline constexpr UINT OF_CANCEL = 0x0800;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_PROMPT = 0x2000;
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;

inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;

inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOGPFAULTERRORBOX = 0x0002;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

inline constexpr size_t OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;  // the DOS error code of a failure
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];  // the full path opened or found
};

HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attributes);
UINT _lread(HFILE file, void* buffer, UINT count);  // (UINT)HFILE_ERROR on failure
UINT _lwrite(HFILE file, const void* data, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);  // the new position, or -1
HFILE _lclose(HFILE file);                          // 0, or HFILE_ERROR

// Opens, creates, tests, parses or deletes a file. A bare name (no drive, no "\") is searched in
// the current directory, the Windows directory, the system directory, the program's directory,
// then each PATH directory; creating does not search.
HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style);

// 0-based drive number (A: = 0); 0 for no drive.
UINT GetDriveType(int drive);
// The length copied, or the size needed (with the terminating zero) when the buffer is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
// Sets the calling task's error mode and returns the previous one.
UINT SetErrorMode(UINT mode);
// The calling task's environment block: NAME=value strings, each ended by a zero, then a zero.
LPSTR GetDOSEnvironment();
// Windows 3.10 in the low word, the DOS version in the high word (major in its high byte).
DWORD GetVersion();
