// Opens the SDL2 window, lets a task ask a message box, saves the window's pixels as a PNG while
// the box is up, checks that its caption strip shows, then answers it with Enter as a person
// would and checks the answer.
//   message_box_screen OUTPUT.png
#include <cstdio>
#include <optional>

#include "display/png_file.h"
#include "display/sdl_display.h"
#include "kernel/core/scheduler.h"
#include "kernel/core/session.h"
#include "testing/session_fixture.h"
#include "user/input/system_input.h"
#include "win16.h"

namespace {

HWND box_window() {
    return FindWindow("#MessageBox", nullptr);
}

// The caption strip inside the box's dialog frame, right of its system menu box, has the active
// caption colour.
bool caption_shows(const char* path) {
    std::optional<platform::display::Frame> saved = platform::display::read_png(path);
    RECT placed;
    GetWindowRect(box_window(), &placed);
    if (!saved || saved->width != 640) {
        std::fprintf(stderr, "the screenshot is missing or has the wrong size\n");
        return false;
    }
    const int band = GetSystemMetrics(SM_CXDLGFRAME);
    platform::gdi::Rgb seen =
        saved->at(placed.left + band + GetSystemMetrics(SM_CXSIZE) + 4, placed.top + band + 2);
    if (!(seen == platform::gdi::Rgb::of(GetSysColor(COLOR_ACTIVECAPTION)))) {
        std::fprintf(stderr, "the box's caption strip is not shown\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    platform::testing::TempFolder folder;
    platform::SessionConfig config;
    config.drives.push_back({'C', folder.path(), platform::DriveType::Fixed});
    config.state_dir = folder.path();
    platform::Session session(config);
    auto& display = session.service<platform::display::SdlDisplay>();
    if (std::optional<std::string> failure = display.open(1)) {
        std::fprintf(stderr, "cannot open the window: %s\n", failure->c_str());
        return 1;
    }
    std::optional<int> answer;
    session.scheduler().start({"ASKER", [&answer] {
                                   answer = MessageBox(HWND(), "Insert the second disk.", "Setup",
                                                       MB_OKCANCEL | MB_ICONEXCLAMATION);
                                   return 0;
                               }});
    platform::Scheduler& scheduler = session.scheduler();
    display.drive([&] { return box_window() && scheduler.quiescent(); });
    display.present();
    display.pump_input();
    if (std::optional<std::string> failure = display.screenshot(argv[1])) {
        std::fprintf(stderr, "cannot save the screenshot: %s\n", failure->c_str());
        return 1;
    }
    if (!caption_shows(argv[1])) {
        return 1;
    }
    auto& input = session.service<platform::SystemInput>();
    input.key(VK_RETURN, true);
    input.key(VK_RETURN, false);
    display.drive([&] { return answer.has_value(); });
    if (answer != IDOK) {
        std::fprintf(stderr, "Enter did not answer OK\n");
        return 1;
    }
    return 0;
}
