// libFuzzer target: host names of any bytes, made as files in one folder, and the DOS names the
// folder's index gives them. The input is a list of names split at "/" and NUL (the bytes a host
// name cannot hold); the last one is made after the folder was first read.
//
// Every DOS name must be a valid canonical 8.3 name that names no DOS device, unique in the
// folder, and lead back to its host name (and the host name to it); a fresh index of the same
// folder gives the same names, and a name once given stays when a later entry comes.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/dos/directory_index.h"
#include "kernel/dos/dos_name.h"

namespace {

namespace fs = std::filesystem;

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// One folder for the whole run, emptied before each input.
const fs::path& scratch() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "dos-name-fuzz-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] { fs::remove_all(scratch()); });
        return fs::path(pattern);
    }();
    return folder;
}

std::vector<std::string> split_names(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '/' || data[i] == '\0') {
            out.emplace_back();
        } else {
            out.back() += static_cast<char>(data[i]);
        }
    }
    return out;
}

// Makes the file; false when the host refuses the name (".", "..", too long).
bool make_file(const fs::path& folder, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) {
        return false;
    }
    int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// The folder's names by host name, checked for what every listing must hold.
std::map<std::string, std::string> checked_names(platform::DirectoryIndex& index,
                                                 const std::set<std::string>& made) {
    const fs::path& folder = scratch();
    std::map<std::string, std::string> by_host;
    std::set<std::string> dos_names;
    for (const std::optional<platform::IndexedEntry>& slot : index.slots(folder, folder)) {
        if (!slot) {
            continue;
        }
        const std::string& dos = slot->dos_name;
        require(platform::canonical_dos_name(dos, platform::Wildcards::Rejected) == dos);
        require(dos.find_first_of("\\/:") == std::string::npos);
        require(!platform::is_dos_device_name(dos));
        require(dos_names.insert(dos).second);
        require(by_host.emplace(slot->host_name, dos).second);
        std::optional<platform::IndexedEntry> back = index.find(folder, folder, dos);
        require(back && back->host_name == slot->host_name);
        std::optional<platform::IndexedEntry> forth =
            index.find_host(folder, folder, slot->host_name);
        require(forth && forth->dos_name == dos);
    }
    require(by_host.size() == made.size());
    for (const std::string& name : made) {
        require(by_host.contains(name));
    }
    return by_host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = scratch();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove(entry.path());
    }
    std::vector<std::string> names = split_names(data, size);
    std::string later = names.back();
    names.pop_back();
    std::set<std::string> made;
    for (const std::string& name : names) {
        if (make_file(folder, name)) {
            made.insert(name);
        }
    }

    platform::DirectoryIndex index;
    std::map<std::string, std::string> first = checked_names(index, made);
    platform::DirectoryIndex fresh;
    require(checked_names(fresh, made) == first);

    if (make_file(folder, later)) {
        made.insert(later);
        std::map<std::string, std::string> after = checked_names(index, made);
        for (const auto& [host, dos] : first) {
            require(after.at(host) == dos);
        }
    }
    return 0;
}
