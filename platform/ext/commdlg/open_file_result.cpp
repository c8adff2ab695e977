/*
 * Writes a chosen file into the program's OPENFILENAME and moves the current drive and directory
 * to its folder unless told not to. The size check comes before any other change, so a path that
 * does not fit only empties the buffer.
 */
#include "ext/commdlg/open_file_result.h"

#include <algorithm>

namespace platform {
namespace {

void copy_truncated(std::string_view text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) {
        return;
    }
    // One place is kept for the terminator: "README" in a buffer of 4 becomes "REA".
    size_t count = std::min<size_t>(text.size(), size - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = '\0';
}

}  // namespace

DWORD deliver_chosen_file(OPENFILENAME& ofn, const ChosenFile& chosen, DosMachine& machine) {
    std::string full = chosen.path.text();
    if (full.size() + 1 > ofn.nMaxFile) {
        clear_chosen_file(ofn);
        return FNERR_BUFFERTOOSMALL;
    }
    copy_truncated(full, ofn.lpstrFile, ofn.nMaxFile);
    const std::string& name = chosen.path.leaf();
    // "C:\DIR\A.TXT" has 12 characters and its name 5, so the name starts at 7 and the extension
    // at 7 + 1 + 1 = 9. Without a dot, the extension offset points at the terminator.
    ofn.nFileOffset = static_cast<UINT>(full.size() - name.size());
    size_t dot = name.find('.');
    ofn.nFileExtension =
        static_cast<UINT>(dot == std::string::npos ? full.size() : ofn.nFileOffset + dot + 1);
    copy_truncated(name, ofn.lpstrFileTitle, ofn.nMaxFileTitle);
    ofn.nFilterIndex = static_cast<DWORD>(chosen.filter + 1);
    ofn.Flags = chosen.read_only ? (ofn.Flags | OFN_READONLY) : (ofn.Flags & ~OFN_READONLY);
    if (!(ofn.Flags & OFN_NOCHANGEDIR)) {
        DosPath folder = chosen.path.parent();
        // DOS keeps a current directory per drive, so changing the directory alone would not
        // switch drives.
        machine.select_drive(folder.drive);
        machine.change_directory(folder.text());
    }
    return 0;
}

void clear_chosen_file(OPENFILENAME& ofn) {
    copy_truncated("", ofn.lpstrFile, ofn.nMaxFile);
}

}  // namespace platform
