// A session in which Program Manager (PROGMAN.EXE from the package folder) is started the way
// the installer starts it, with helpers to seed and read its state file in the Windows
// directory and to find its windows.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/core/windows_directory.h"
#include "standins/progman/inspection.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace progman::testing {

class ProgmanTest : public platform::testing::SessionTest {
  protected:
    std::filesystem::path state_file() {
        return platform::windows_directory_host(config()) / state_file_name;
    }
    void seed_state(const std::string& text) {
        std::filesystem::create_directories(state_file().parent_path());
        std::ofstream(state_file(), std::ios::binary) << text;
    }
    std::string state_file_text() {
        std::ifstream in(state_file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Starts Program Manager and runs until it waits for messages; fails the test unless it runs.
    HWND start_progman() {
        session();
        EXPECT_GT(WinExec("PROGMAN", SW_SHOWNORMAL), 32u);
        run_expecting(platform::RunOutcome::Idle);
        EXPECT_TRUE(inspection().running);
        return inspection().main_window;
    }
    // Every window of the class below `parent`, at any depth, in enumeration order.
    static std::vector<HWND> descendants_of_class(HWND parent, const char* class_name) {
        struct Search {
            const char* name;
            std::vector<HWND> found;
        } search{class_name, {}};
        EnumChildWindows(
            parent,
            [](HWND hwnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                char name[64] = {};
                GetClassName(hwnd, name, sizeof name);
                if (std::string(name) == s->name) {
                    s->found.push_back(hwnd);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    static std::string text_of(HWND hwnd) {
        char text[256] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
};

}  // namespace progman::testing
