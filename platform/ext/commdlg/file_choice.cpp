/*
 * Decides what a text typed into a file dialog means: a folder to open, a file, a pattern to list
 * by, or a refusal with a message for the user. check_file_choice trims the text and sends it to
 * pattern() if it holds a wildcard, otherwise to named(), which resolves it against the dialog's
 * folder and asks the DosMachine what is there. The OFN_ flags decide whether a missing file or
 * folder is accepted. Failures come back as a FileChoice holding a problem text.
 */
#include "ext/commdlg/file_choice.h"

#include "win16/commdlg.h"
#include "win16/dos.h"

namespace platform {
namespace {

FileChoice refused(std::string problem) {
    FileChoice choice;
    choice.problem = std::move(problem);
    return choice;
}

FileChoice unusable_drive(char drive, DosError error) {
    std::string name = std::string{drive} + ":";
    if (error == DosError::DriveNotReady) {
        return refused("Drive " + name + " is not ready.\nInsert a disk and try again.");
    }
    // Errors other than DriveNotReady are all reported as a missing drive.
    return refused("There is no drive " + name + "\nChoose one of the drives in the list.");
}

// Strips spaces only, not tabs. The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Keeps references to the machine and the folder, so it must not outlive the call that made it.
class ChoiceChecker {
  public:
    ChoiceChecker(DosMachine& machine, const DosPath& folder, DWORD flags)
        : machine_(machine), folder_(folder), flags_(flags) {}

    DosResult<DosPath> resolve(std::string_view text) const {
        // A path without a root starts at the dialog's folder on that folder's drive, and at the
        // machine's current directory on another drive. If that directory can't be read, the empty
        // list stands for the root, and the later checks on the path report the drive's error.
        return resolve_dos_path(text, folder_.drive, [this](char drive) {
            if (drive == folder_.drive) {
                return folder_.parts;
            }
            DosResult<DosPath> current = machine_.resolve(std::string{drive, ':'});
            return current.ok() ? current->parts : std::vector<std::string>{};
        });
    }

    FileChoice pattern(std::string_view text) const {
        size_t split = text.find_last_of("\\/:");
        // The separator stays with the folder part, so "C:\DOCS\*.TXT" splits into "C:\DOCS\" and
        // "*.TXT", and "C:\*.*" still names the root.
        std::string_view where = split == std::string_view::npos ? "" : text.substr(0, split + 1);
        FileChoice choice = where.empty() ? folder(folder_) : named(where);
        if (choice.kind != ChoiceKind::Folder) {
            // named() may accept a missing folder as a file when the flags allow it; a pattern
            // needs a real folder, so that is refused here.
            return choice.kind == ChoiceKind::Refused ? choice : refused(not_a_folder(where));
        }
        choice.kind = ChoiceKind::Pattern;
        choice.pattern = text.substr(where.size());
        return choice;
    }

    FileChoice named(std::string_view text) const {
        DosResult<DosPath> path = resolve(text);
        if (!path.ok()) {
            // Reading the first character needs a text that isn't empty: check_file_choice refuses
            // empty input, and pattern() passes only a part that isn't empty.
            return path.error() == DosError::InvalidDrive
                       ? unusable_drive(dos_upper(text.front()), path.error())
                       : refused(std::string(text) +
                                 "\nThis is not a valid file name.\nCheck the name and try again.");
        }
        // Must come before the attribute query, since a root directory has no directory entry to
        // read attributes from.
        if (path->is_root()) {
            return folder(path.value());
        }
        DosResult<uint8_t> attributes = machine_.attributes(path->text());
        if (attributes.ok()) {
            return (attributes.value() & DOS_A_SUBDIR) ? folder(path.value()) : file(path.value());
        }
        switch (attributes.error()) {
            case DosError::FileNotFound:
                // Without this flag a name that doesn't exist yet is a valid choice.
                if (flags_ & OFN_FILEMUSTEXIST) {
                    return refused(
                        path->text() +
                        "\nThis file does not exist.\nCheck the file name and try again.");
                }
                return file(path.value());
            case DosError::PathNotFound:
                // Either flag refuses here, because a file can't exist in a folder that doesn't.
                if (flags_ & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) {
                    return refused(path->text() +
                                   "\nThis folder does not exist.\nCheck the path and try again.");
                }
                return file(path.value());
            default:
                return unusable_drive(path->drive, attributes.error());
        }
    }

  private:
    FileChoice folder(const DosPath& path) const {
        if (path.is_root()) {
            // A root path resolves even when its drive can't be read, so a search tests the drive.
            // An empty disk ends in NoMoreFiles or FileNotFound, and both count as usable.
            DosResult<FindResult> probe = machine_.find_first(path.text() + "*.*", DOS_A_SUBDIR);
            if (!probe.ok() && probe.error() != DosError::NoMoreFiles &&
                probe.error() != DosError::FileNotFound) {
                return unusable_drive(path.drive, probe.error());
            }
        }
        FileChoice choice;
        choice.kind = ChoiceKind::Folder;
        choice.path = path;
        return choice;
    }
    static FileChoice file(const DosPath& path) {
        FileChoice choice;
        choice.kind = ChoiceKind::File;
        choice.path = path;
        return choice;
    }
    static std::string not_a_folder(std::string_view where) {
        return std::string(where) + "\nThis is not a folder.\nCheck the path and try again.";
    }

    DosMachine& machine_;
    const DosPath& folder_;
    DWORD flags_;
};

}  // namespace

FileChoice check_file_choice(DosMachine& machine, std::string_view typed, const DosPath& folder,
                             DWORD flags, std::string_view default_extension) {
    std::string_view text = trimmed(typed);
    if (text.empty()) {
        return refused("Type the name of a file, or choose one from the list.");
    }
    ChoiceChecker checker(machine, folder, flags);
    if (text.find_first_of("*?") != std::string_view::npos) {
        return checker.pattern(text);
    }
    FileChoice choice = checker.named(text);
    size_t leaf = text.find_last_of("\\/:");
    // The dot is looked for after the last separator, so "..\REPORT" counts as having no
    // extension, while "REPORT." has one and is kept as typed.
    bool has_extension =
        text.find('.', leaf == std::string_view::npos ? 0 : leaf + 1) != std::string_view::npos;
    if (choice.kind == ChoiceKind::Folder || has_extension || default_extension.empty()) {
        return choice;
    }
    // The first answer is dropped unless it was a folder: with "TXT" as default, "REPORT" becomes
    // REPORT.TXT even if a file REPORT exists. The extension is cut to the three characters DOS
    // allows.
    return checker.named(std::string(text) + "." + std::string(default_extension.substr(0, 3)));
}

}  // namespace platform
