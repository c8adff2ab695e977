// A session for the screen-saver host: FADE.SAV on Z:, the test modules copied onto C: when a
// test asks, and the host's work run as a task of its own, whose leftovers are its leak report.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/session_fixture.h"
#include "win16.h"

namespace velora_host::testing {

class SaverHostTest : public platform::testing::SessionTest {
  protected:
    // Copies a module of the test-module folder onto C: under the same name.
    void put_test_module(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(VELORA_TEST_MODULE_DIR) / name,
                                   drive_c() / name);
    }
    void put_file(const std::string& name, const std::string& bytes) {
        std::ofstream(drive_c() / name, std::ios::binary) << bytes;
    }
    // A key of the modules' section of WIN.INI, written before the module is loaded.
    void set(const char* key, const char* value) {
        session();
        ASSERT_TRUE(WriteProfileString("Idle Visions", key, value));
    }

    // Runs `work` as the task VELORA.EXE until it returns; what the task still owned then.
    std::vector<platform::Leak> as_host(const std::function<void()>& work) {
        platform::TaskId task = scheduler().start({"VELORA.EXE", [&work] {
                                                       work();
                                                       return 0;
                                                   }});
        run_expecting(platform::RunOutcome::AllExited);
        return scheduler().end_of(task)->leaks;
    }

    void paint_screen(COLORREF color) {
        session();
        HDC screen = GetDC(HWND());
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, int16_t(GetSystemMetrics(SM_CXSCREEN)),
                 int16_t(GetSystemMetrics(SM_CYSCREEN))};
        FillRect(screen, &all, brush);
        DeleteObject(brush);
        ReleaseDC(HWND(), screen);
    }

    // The screen's pixels, rows top first.
    static std::vector<COLORREF> screen_pixels() {
        HDC screen = GetDC(HWND());
        std::vector<COLORREF> pixels;
        for (int y = 0; y < GetSystemMetrics(SM_CYSCREEN); ++y) {
            for (int x = 0; x < GetSystemMetrics(SM_CXSCREEN); ++x) {
                pixels.push_back(GetPixel(screen, x, y));
            }
        }
        ReleaseDC(HWND(), screen);
        return pixels;
    }

    // Pixels of the screen that are not `color`.
    static int pixels_other_than(COLORREF color) {
        std::vector<COLORREF> pixels = screen_pixels();
        return int(pixels.size() - size_t(std::ranges::count(pixels, color)));
    }
};

}  // namespace velora_host::testing
