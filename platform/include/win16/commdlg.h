// The open-file common dialog: GetOpenFileName shows a dialog over the DOS drives (a name field,
// the files of the chosen type in the current folder, its subfolders and the drives, the list of
// file types) and hands back the full DOS path of the file the user chose.
//
// lpstrFilter holds pairs of NUL-terminated strings, a description and a pattern ("*.exe;*.dll"),
// ended by an empty string; nFilterIndex picks the pair shown first (1 is the first pair; 0 or an
// index past the last pair shows the first) and on success names the pair that was shown last.
// The dialog opens in lpstrInitialDir, else in the folder of a path already in lpstrFile, else in
// the task's current directory. On success lpstrFile holds the full path ("C:\DIR\NAME.EXT"),
// nFileOffset and nFileExtension index its name and extension, lpstrFileTitle (when given) the
// name alone, and unless OFN_NOCHANGEDIR is set the task's current drive and directory become the
// file's folder. On cancel or failure lpstrFile is an empty string and the current directory stays
// as it was; CommDlgExtendedError tells cancel (0) from a failure.
#pragma once

#include "win16/types.h"

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;  // not kept: the dialog offers only the program's filters
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;  // null: "Open"
    DWORD Flags;
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;  // added (up to three letters) to a chosen name without an extension
    LPARAM lCustData;
};

// Set on return when the user ticked "Read only".
inline constexpr DWORD OFN_READONLY = 0x00000001;
// The dialog shows no "Read only" check box.
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
// The task's current directory is left as it was.
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
// The chosen file's folder must exist.
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
// The chosen file must exist (its folder then too).
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// CommDlgExtendedError's answers.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;      // lStructSize is not sizeof(OPENFILENAME)
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;  // no structure, no buffer, or a bad owner
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;  // the chosen path does not fit lpstrFile

// TRUE when the user chose a file; FALSE on cancel or failure.
BOOL GetOpenFileName(OPENFILENAME* ofn);
// Why the calling task's last GetOpenFileName returned FALSE; 0 when the user cancelled.
DWORD CommDlgExtendedError();
