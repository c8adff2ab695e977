/*
 * Builds one platform session over a fresh temporary folder and hands out that same session on
 * each call. The folder is made once and shared: the session sees its "c" subfolder as drive C:,
 * and put_input writes there under the name it returns.
 */
#include "fuzz_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace vellib::fuzz {

namespace {

// Every input is written to a file, so the folder lives in memory where Linux offers it.
std::filesystem::path& folder() {
    static std::filesystem::path path = [] {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        std::string pattern = (base / "vellib-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        std::filesystem::create_directories(std::filesystem::path(pattern) / "c");
        std::filesystem::create_directories(std::filesystem::path(pattern) / "state");
        return std::filesystem::path(pattern);
    }();
    return path;
}

struct FuzzSession {
    // Calling folder() here completes its static before this object, so it is destroyed later and
    // the destructor can still use it.
    FuzzSession() {
        platform::SessionConfig config;
        config.drives.push_back({'C', folder() / "c", platform::DriveType::Fixed});
        config.state_dir = folder() / "state";
        config.package_dir = folder() / "c";
        session = std::make_unique<platform::Session>(config);
    }
    ~FuzzSession() {
        // The session ends before its drive and state folders are deleted.
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    std::unique_ptr<platform::Session> session;
};

}  // namespace

platform::Session& fuzz_session() {
    static FuzzSession made;
    return *made.session;
}

const char* put_input(std::string_view bytes) {
    fuzz_session();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the name is returned.
    std::ofstream(folder() / "c" / "INPUT.BIN", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return "C:\\INPUT.BIN";
}

}  // namespace vellib::fuzz
