// Reading and writing a group's icon entry. The group's title is the key, but a title is the
// user's text: one that a profile line cannot carry as a key (empty, with '=' or a line break in
// it, starting like a comment or a section, or with blanks at either end, which a read would strip)
// would be stored under another key or break the file, so such a group gets no entry.
#include "group_icon_profile.h"

#include <cstdio>
#include <cstring>

static const char PROFILE[] = "VELORA.INI";
static const char SECTION[] = "GroupIcon";

static BOOL IsBlank(char c) {
    return c == ' ' || c == '\t';
}

static BOOL UsableAsKey(LPCSTR title) {
    size_t length = std::strlen(title);
    if (length == 0 || title[0] == ';' || title[0] == '[' || IsBlank(title[0]) ||
        IsBlank(title[length - 1])) {
        return 0;
    }
    return std::strpbrk(title, "=\r\n") == nullptr;
}

// "FILE", "FILE 7", "FILE   7": the file name is everything before the first space, the index the
// digits after the blanks that follow it (none: 0).
static void SplitValue(char* value, GroupIconEntry* entry) {
    entry->index = 0;
    char* space = std::strchr(value, ' ');
    if (space != nullptr) {
        *space = '\0';
        const char* digits = space + 1;
        while (IsBlank(*digits)) {
            ++digits;
        }
        UINT index = 0;
        for (; *digits >= '0' && *digits <= '9'; ++digits) {
            index = static_cast<UINT>(index * 10 + static_cast<UINT>(*digits - '0'));
        }
        entry->index = index;
    }
    std::strncpy(entry->file_name, value, sizeof entry->file_name - 1);
    entry->file_name[sizeof entry->file_name - 1] = '\0';
}

void ReadGroupIcon(LPCSTR title, GroupIconEntry* entry) {
    entry->file_name[0] = '\0';
    entry->index = 0;
    if (!UsableAsKey(title)) {
        return;
    }
    char value[128];
    GetPrivateProfileString(SECTION, title, "", value, sizeof value, PROFILE);
    SplitValue(value, entry);
}

BOOL WriteGroupIcon(LPCSTR title, LPCSTR file_name, UINT index) {
    if (!UsableAsKey(title)) {
        return 0;
    }
    char value[160];
    std::snprintf(value, sizeof value, "%s %d", file_name, static_cast<int>(index));
    return WritePrivateProfileString(SECTION, title, value, PROFILE);
}
