// What DOS sees of each host folder: one slot per entry, in a stable order, each with the DOS name
// it shows under.
//
// Order: entries present when a folder is first seen fill slots sorted by DOS name; an entry
// created later takes the first free slot (freed by a delete or a move away) or a new one at the
// end, as a DOS directory reuses its free entries. A rename within the folder keeps the slot.
//
// Names: a host name that is a valid 8.3 name shows upper-cased; any other (or one that clashes,
// like "readme.txt" next to "README.TXT") gets "BASE~N.EXT" with the smallest N free in the
// folder. Names first seen together are named in byte order of host names, valid 8.3 names first.
// A name, once given, stays for the session while the host entry exists.
//
// Host entries: files and folders. Symbolic links are followed when their target stays inside the
// drive's host folder; links that point outside it, dangling links and special files (pipes,
// sockets, devices) are not shown, so no DOS path reaches beyond the drive. A link to a folder
// opens by its path but is not listed by directory searches, so that a walk of a drive neither
// loops (a link to "." or a parent) nor meets a file twice.
//
// Cost: looking a name up, and adding, removing or renaming an entry, take constant time however
// large the folder; only a re-read after a host change costs in proportion to the folder.
//
// When an entry is deleted or moved away, its host spelling and permission bits are remembered
// under its DOS name, so that a file a program re-creates or renames to that name gets them back.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct IndexedEntry {
    std::string host_name;
    std::string dos_name;
    bool is_directory = false;
    bool listed = true;  // false for a symbolic link to a folder
};

struct FormerEntry {
    std::string host_name;
    mode_t mode = 0;
    bool is_directory = false;
};

using FolderSlots = std::vector<std::optional<IndexedEntry>>;

class DirectoryIndex {
  public:
    // The folder's slots brought up to date with the host; a free slot is empty. `drive_root` is
    // the canonical host folder of the drive, for the symlink rule. A search that goes on through
    // a folder asks for a re-read only when the folder's time stamp changed.
    enum class Reread : bool { UnlessSettled, WhenChanged };
    const FolderSlots& slots(const std::filesystem::path& folder,
                             const std::filesystem::path& drive_root,
                             Reread reread = Reread::UnlessSettled);
    std::optional<IndexedEntry> find(const std::filesystem::path& folder,
                                     const std::filesystem::path& drive_root,
                                     std::string_view dos_name);
    // The entry of that host name, as `find` but by the host side.
    std::optional<IndexedEntry> find_host(const std::filesystem::path& folder,
                                          const std::filesystem::path& drive_root,
                                          std::string_view host_name);

    // An entry the machine just created (or moved here) under a DOS name of its choosing.
    void added(const std::filesystem::path& folder, IndexedEntry entry);
    // An entry the machine deleted or moved away; remembers its spelling and mode.
    void removed(const std::filesystem::path& folder, std::string_view host_name, mode_t mode);
    // A rename within one folder: the entry keeps its slot; the old name is remembered as for a
    // removal.
    void renamed(const std::filesystem::path& folder, std::string_view old_host_name, mode_t mode,
                 IndexedEntry entry);
    // The spelling and mode of a removed entry of that DOS name and kind (file or folder),
    // forgotten once taken.
    std::optional<FormerEntry> take_former(const std::filesystem::path& folder,
                                           std::string_view dos_name, bool is_directory);

    // The folder's time stamp as `slots` last saw it; none when it could not be read.
    std::optional<timespec> stamp(const std::filesystem::path& folder);

    // A number naming the folder for the rest of the session (directory searches keep it).
    uint32_t id_of(const std::filesystem::path& folder);
    // The folder of that number; the reference stays valid for the session.
    const std::filesystem::path* folder_of(uint32_t id) const;

    // How many host entries all re-reads of folders have read so far, for tests of the cost.
    uint64_t entries_read() const { return entries_read_; }

  private:
    struct Folder {
        uint32_t id = 0;
        FolderSlots slots;
        // Slot numbers by DOS name and by host name, and the free slots, lowest first.
        std::unordered_map<std::string, size_t> by_dos_name;
        std::unordered_map<std::string, size_t> by_host_name;
        std::set<size_t> free_slots;
        std::optional<timespec> read_stamp;  // the folder's time stamp when last read
        bool settled = false;                // and it was old enough to trust
        bool own_stamp = false;              // read_stamp is the stamp of the session's own change
        std::map<std::string, FormerEntry, std::less<>> former;
    };

    Folder& folder_state(const std::filesystem::path& folder);
    const FolderSlots& reread(Folder& state, const std::filesystem::path& folder,
                              const std::filesystem::path& drive_root);
    static void fill(Folder& state, size_t slot, IndexedEntry entry);
    static void clear(Folder& state, size_t slot);
    static std::optional<size_t> slot_of(const Folder& state, std::string_view host_name);
    void place(Folder& folder, IndexedEntry entry);
    void note_own_change(Folder& state, const std::filesystem::path& folder);

    // By the folder's host path as text: every search step and every path resolution looks
    // folders up, and a hashed string beats comparing paths component by component.
    std::unordered_map<std::string, Folder> folders_;
    std::deque<std::filesystem::path> ids_;
    uint64_t entries_read_ = 0;
};

}  // namespace platform
