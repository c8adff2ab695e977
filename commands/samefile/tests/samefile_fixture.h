// SAMEFILE run through the host shell on a scripted console, with helpers to lay out trees on
// drive C: and on drives of their own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "standins/velora/testing/command_fixture.h"

namespace samefile_testing {

class SamefileTest : public velora_host::testing::CommandTest {
  protected:
    // A drive of the given type on a fresh folder of its own; call before the first run.
    std::filesystem::path add_drive(char letter, platform::DriveType type) {
        std::filesystem::path folder = drive_c().parent_path() / std::string(1, letter);
        std::filesystem::create_directories(folder);
        config().drives.push_back({letter, folder, type});
        return folder;
    }

    static void put_host_file(const std::filesystem::path& path, std::string_view bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The transcript after the start line.
    std::string listing() const {
        const std::string& text = console.transcript();
        size_t start = text.find("\n\n");
        return start == std::string::npos ? text : text.substr(start + 2);
    }

    // The heap blocks and files that ended tasks still held (the runtime's own link window is
    // not the command's business).
    std::string leftovers() {
        std::string out;
        for (const platform::TaskEnd& end : scheduler().ended()) {
            for (const platform::Leak& leak : end.leaks) {
                if (leak.kind != "window") {
                    out += end.module + ": " + leak.kind + " " + leak.description + "\n";
                }
            }
        }
        return out;
    }
};

}  // namespace samefile_testing
