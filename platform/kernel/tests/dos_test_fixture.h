// A session whose drive C: is a fresh host folder, with helpers to put files there and read them
// back from the host side.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/dos/dos_machine.h"
#include "testing/session_fixture.h"
#include "win16/dos.h"

namespace platform {

class DosTest : public testing::SessionTest {
  protected:
    // Boots the session on first use; call it before the first DOS service of a test.
    DosMachine& machine() { return session().service<DosMachine>(); }

    std::filesystem::path host(const std::string& relative) const { return drive_c() / relative; }

    void put_host(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void put(const std::string& relative, const std::string& bytes) {
        put_host(host(relative), bytes);
    }

    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> host_names(const std::filesystem::path& folder) const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            out.push_back(entry.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Names a directory search returns, in order.
    std::vector<std::string> listing(const char* pattern, unsigned mask) {
        machine();
        std::vector<std::string> out;
        find_t found{};
        for (int error = dos_findfirst(pattern, mask, &found); error == 0;
             error = dos_findnext(&found)) {
            out.emplace_back(found.name);
        }
        return out;
    }

    // Creates (or empties) a DOS file and returns its open handle.
    int creat(const char* path) {
        machine();
        int handle = -1;
        EXPECT_EQ(dos_creat(path, DOS_A_NORMAL, &handle), 0) << path;
        return handle;
    }

    // Reads a whole DOS file through the DOS services.
    std::string dos_contents(const char* path) {
        machine();
        int handle = -1;
        if (dos_open(path, DOS_O_RDONLY, &handle) != 0) {
            return "<cannot open>";
        }
        std::string out;
        char buffer[64];
        UINT done = 0;
        while (dos_read(handle, buffer, sizeof buffer, &done) == 0 && done > 0) {
            out.append(buffer, done);
        }
        dos_close(handle);
        return out;
    }
};

}  // namespace platform
