// Path disk paths of the setup script: "0:" is the target directory, "1:FILE" a file on the
// disk that [disks] names 1, anything else a plain path.
#include <cstring>

#include "install/install.h"

// Turns the script's disk notations into paths by text work alone, without checking that anything
// exists. ResolveLocation chooses the base directory, from target_directory or through DiskLine
// and disk_directory, and JoinPath appends the rest. The script must be loaded and both root
// directories set beforehand. Results too long for the caller's buffer are cut by CopyText, which
// needs a size of at least 1.
static char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

static LPCSTR without_dot_prefixes(LPCSTR name) {
    while (name[0] == '.' && (name[1] == '\\' || name[1] == '/')) {
        name += 2;
    }
    return name;
}

void CopyText(LPCSTR from, LPSTR to, int16_t size) {
    int16_t i = 0;
    for (; from[i] && i < size - 1; ++i) {
        to[i] = from[i];
    }
    to[i] = '\0';
}

void JoinPath(LPCSTR directory, LPCSTR name, LPSTR out, int16_t size) {
    // Holds the longest case exactly: 127 characters, a backslash, 127 more and the zero make 256.
    // As out is written last, it may be the same buffer as an input.
    char joined[2 * DISK_PATH_SIZE];
    CopyText(directory, joined, DISK_PATH_SIZE);
    if (name[0] && name[1] == ':') {
        name += 2;
    }
    name = without_dot_prefixes(name);
    if (name[0] && std::strcmp(name, ".") != 0) {
        size_t length = std::strlen(joined);
        char last = length ? joined[length - 1] : '\0';
        if (last == '\\' || last == '/' || last == ':') {
            if (name[0] == '\\' || name[0] == '/') {
                ++name;
            }
        } else if (length > 0) {
            joined[length++] = '\\';
        }
        CopyText(name, joined + length, DISK_PATH_SIZE);
    }
    CopyText(joined, out, size);
}

LPCSTR DiskLine(char id) {
    // Slot 1 is used so that a name the caller holds in slot 0 stays valid.
    for (LPCSTR line = ScriptSection(TextSlot(IDS_DISKS, 1)); line; line = ScriptNextLine(line)) {
        if (lower(line[0]) == lower(id) && line[1] == '=') {
            return line;
        }
    }
    return nullptr;
}

// Whether `text` occurs in `within`, letter case aside.
static BOOL contains(LPCSTR within, LPCSTR text) {
    size_t length = std::strlen(text);
    for (; *within; ++within) {
        size_t i = 0;
        while (i < length && within[i] && lower(within[i]) == lower(text[i])) {
            ++i;
        }
        if (i == length) {
            return TRUE;
        }
    }
    return length == 0;
}

// The directory of a disk: its [disks] path, relative ones (empty or starting with ".") within
// the source root.
static void disk_directory(LPCSTR line, LPSTR out, int16_t size) {
    char path[DISK_PATH_SIZE];
    ScriptField(line, 1, path, sizeof path);
    if (path[0] && path[0] != '.') {
        CopyText(path, out, size);
        return;
    }
    LPCSTR relative = without_dot_prefixes(path);
    // The source root may already be the disk's own folder: for ".\DISK1", a root of "A:\DISK1" is
    // kept, while "A:\" becomes "A:\DISK1". An empty path matches at once and gives the root.
    if (contains(source_root, relative)) {
        CopyText(source_root, out, size);
    } else {
        JoinPath(source_root, relative, out, size);
    }
}

void ResolveLocation(LPCSTR location, LPSTR out, int16_t size) {
    if (!location[0] || location[1] != ':') {
        CopyText(location, out, size);
        return;
    }
    if (location[0] == '0') {
        JoinPath(target_directory, location + 2, out, size);
        return;
    }
    LPCSTR line = DiskLine(location[0]);
    // An identifier that [disks] lacks is taken for a drive letter, so "C:\X" passes through
    // unchanged.
    if (!line) {
        CopyText(location, out, size);
        return;
    }
    char directory[DISK_PATH_SIZE];
    disk_directory(line, directory, sizeof directory);
    JoinPath(directory, location + 2, out, size);
}
