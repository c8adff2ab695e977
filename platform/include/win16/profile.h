// Profile (INI) files: WIN.INI through the plain functions, any file through the Private ones.
// A bare file name lives in the Windows directory; names with a drive or directory are DOS paths.
//
// Reads copy the value (or, with a null key, the section's key names) into the buffer and return
// the number of characters copied; a missing section, key or file gives the default (a null
// default reads as ""). Writes return FALSE when nothing could be stored: a null value removes the
// key, a null key removes the whole section.
#pragma once

#include "win16/types.h"

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                            int size, LPCSTR file_name);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file_name);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file_name);
