// The GroupIcon section of VELORA.INI: per group title, the icon file and the icon's index in it,
// written "%s %d".
#pragma once

#include "vellib.h"

struct GroupIconEntry {
    char file_name[128];
    UINT index;
};

// The entry of the title; an empty file name when the group has none, or its title cannot be a
// key.
void ReadGroupIcon(LPCSTR title, GroupIconEntry* entry);
// FALSE, and nothing written, when the title cannot be a key or the profile refuses the value.
BOOL WriteGroupIcon(LPCSTR title, LPCSTR file_name, UINT index);
