/*
 * Makes drawing runs on a small screen and checks their window, their pictures, how they end and
 * what they leave behind. run() loads a module in the host's task, passes the test's lambda as the
 * script and returns the result; input during drawing is injected from inside that script. Tests
 * that must act while the task waits, or look at its queue after the run, start the host's task
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gdi/core/display_config.h"
#include "kernel/core/session_clock.h"
#include "savers/testing/saver_host_test.h"
#include "standins/velora/saver/saver_run.h"
#include "user/input/system_input.h"

namespace velora_host {
namespace {

// Looks the session up on each call, because the lambdas in the parameter lists are made before
// any test has its session.
platform::SystemInput& input() {
    return platform::Session::current().service<platform::SystemInput>();
}

// Runs TESTSAVR.SAV (one white pixel per continue call) or FADE.SAV on a 200 x 100 screen.
class SaverRunTest : public testing::SaverHostTest {
  protected:
    SaverRunTest() {
        EXPECT_TRUE(session().service<platform::gdi::DisplaySetup>().configure(
            {.width = 200, .height = 100}));
        put_test_module("TESTSAVR.SAV");
    }

    // One run of the module in the host's task; `at_call` is the script, `before_closing` looks
    // at the last picture while the saver's window still shows it.
    SaverRunResult run(const char* module, std::function<bool(uint32_t)> at_call,
                       std::function<void()> before_closing = {}) {
        SaverRunResult result;
        leaks_ = as_host([&] {
            std::string error;
            std::optional<SaverLibrary> library = SaverLibrary::load(module, error);
            // A failed assertion leaves only this lambda, so run() then returns a default result:
            // 0 calls and ModuleReturned.
            ASSERT_TRUE(library) << error;
            std::optional<SaverRunResult> ran = run_saver(
                *library, {.keep_going = std::move(at_call), .before_closing = before_closing},
                error);
            ASSERT_TRUE(ran) << error;
            result = *ran;
        });
        return result;
    }

    // Replaced by each run, so after two runs it tells about the second.
    std::vector<platform::Leak> leaks_;
};

TEST_F(SaverRunTest, DrawsOnAFullScreenWindowWhoseRectangleIsItsClientArea) {
    RECT window_rect{};
    RECT client_rect{};
    run("C:\\TESTSAVR.SAV", [&](uint32_t) {
        // The saver's window takes the focus when it opens, which is how the script gets hold of
        // it; the rectangles must be read here, while it exists.
        HWND window = GetFocus();
        GetWindowRect(window, &window_rect);
        GetClientRect(window, &client_rect);
        return false;
    });
    EXPECT_EQ(window_rect.left, 0);
    EXPECT_EQ(window_rect.top, 0);
    EXPECT_EQ(window_rect.right, 200);
    EXPECT_EQ(window_rect.bottom, 100);
    EXPECT_EQ(client_rect.right, 200);
    EXPECT_EQ(client_rect.bottom, 100);
}

TEST_F(SaverRunTest, LeavesThePictureOnTheScreenForTheModule) {
    paint_screen(RGB(255, 0, 0));
    int changed_at_first_call = -1;
    run("C:\\TESTSAVR.SAV", [&](uint32_t) {
        changed_at_first_call = pixels_other_than(RGB(255, 0, 0));
        return false;
    });
    // A window that erased its background could change all 20000 pixels of the 200 x 100 screen.
    EXPECT_EQ(changed_at_first_call, 1);  // the module's one white pixel
}

TEST_F(SaverRunTest, ShowsTheLastPictureBeforeClosingAndTheDesktopAfter) {
    paint_screen(RGB(255, 0, 0));
    int closings = 0;
    std::vector<COLORREF> last_picture;
    run(
        "C:\\TESTSAVR.SAV", [](uint32_t call) { return call < 20; },
        [&] {
            ++closings;
            last_picture = screen_pixels();
        });
    EXPECT_EQ(closings, 1);
    // White and red together must make up the whole screen, so nothing else was drawn and the old
    // picture shows through.
    size_t white = size_t(std::ranges::count(last_picture, RGB(255, 255, 255)));
    EXPECT_GT(white, 0u) << "the module's pixels";
    EXPECT_EQ(std::ranges::count(last_picture, RGB(255, 0, 0)),
              ptrdiff_t(last_picture.size() - white))
        << "the picture the module drew on";
    HDC screen = GetDC(HWND());
    COLORREF desktop = GetNearestColor(screen, GetSysColor(COLOR_BACKGROUND));
    ReleaseDC(HWND(), screen);
    // Were the desktop red as well, the last check could not tell it from the painted picture.
    ASSERT_NE(desktop, RGB(255, 0, 0));
    EXPECT_EQ(pixels_other_than(desktop), 0) << "the desktop is back where the window was";
}

TEST_F(SaverRunTest, EndsWhenTheScriptSaysSo) {
    SaverRunResult result = run("C:\\TESTSAVR.SAV", [](uint32_t call) { return call < 5; });
    // The call that is refused counts too: 1 to 4 go on and the fifth ends the run.
    EXPECT_EQ(result.calls, 5u);
    EXPECT_EQ(result.end, SaverRunEnd::Script);
}

TEST_F(SaverRunTest, EndsWhenTheModuleReturnsByItself) {
    // FADE's seed is the tick count, and a seed of 0 would end its cycle at once.
    platform::Session::current().service<platform::SessionClock>().set_ticks(1);
    int left_other_than_black = -1;
    SaverRunResult result = run(
        "Z:\\FADE.SAV", [](uint32_t) { return true; },
        [&] { left_other_than_black = pixels_other_than(RGB(0, 0, 0)); });
    // The script never refuses, so these are the calls FADE makes on this screen before it returns
    // on its own.
    EXPECT_EQ(result.calls, 512u);
    EXPECT_EQ(result.end, SaverRunEnd::ModuleReturned);
    EXPECT_EQ(left_other_than_black, 0);
}

struct HoldCase {
    const char* name;
    // Gets the host's task, as a quit has to be posted to that task.
    std::function<void(HTASK host)> act;
    SaverRunEnd end;
};

class SaverHoldTest : public SaverRunTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SaverHoldTest, KeepsTheLastPictureAfterTheModuleReturnsUntilTheRunIsEnded) {
    platform::Session::current().service<platform::SessionClock>().set_ticks(1);
    std::optional<SaverRunResult> result;
    // Started directly rather than through run(), whose result would come only after the run; here
    // the test must act while the host is still holding the picture.
    platform::TaskId host =
        scheduler().start({"VELORA.EXE", [&result] {
                               std::string error;
                               std::optional<SaverLibrary> library =
                                   SaverLibrary::load("Z:\\FADE.SAV", error);
                               result = run_saver(*library, {.hold_last_picture = true}, error);
                               return 0;
                           }});
    scheduler().run_until_idle();
    ASSERT_FALSE(result) << "the run ended when the module returned";
    EXPECT_EQ(pixels_other_than(RGB(0, 0, 0)), 0) << "FADE's black screen stays";
    GetParam().act(HTASK(host));
    scheduler().run_until_idle();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->end, GetParam().end);
    EXPECT_EQ(result->calls, 512u) << "holding the picture is no continue call";
}

// The quit goes to the task, not to a window; the run's PeekMessage asks with no window given and
// so finds it too.
INSTANTIATE_TEST_SUITE_P(
    Hold, SaverHoldTest,
    ::testing::Values(HoldCase{"Key", [](HTASK) { input().key(VK_SPACE, true); },
                               SaverRunEnd::UserInput},
                      HoldCase{"Move",
                               [](HTASK) {
                                   // The move counts only because (7, 9) is not where the cursor
                                   // was when the run started.
                                   input().mouse(WM_MOUSEMOVE, {7, 9});
                               },
                               SaverRunEnd::UserInput},
                      HoldCase{"Quit", [](HTASK host) { PostAppMessage(host, WM_QUIT, 0, 0); },
                               SaverRunEnd::Quit}),
    [](const auto& hold_case) { return std::string(hold_case.param.name); });

struct InputCase {
    const char* name;
    std::function<void()> act;
};

class SaverInputTest : public SaverRunTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SaverInputTest, EndsAtTheCallAfterTheUserActs) {
    SaverRunResult result = run("C:\\TESTSAVR.SAV", [](uint32_t call) {
        // The script runs after the third call's messages were handled, so the input waits for
        // call 4, which stops before the script is asked. Hence 4 calls.
        if (call == 3) {
            GetParam().act();
        }
        // The limit ends a run that misses the input; its end would then be Script.
        return call < 100;
    });
    EXPECT_EQ(result.calls, 4u);
    EXPECT_EQ(result.end, SaverRunEnd::UserInput);
}

INSTANTIATE_TEST_SUITE_P(Input, SaverInputTest,
                         ::testing::Values(InputCase{"Key", [] { input().key(VK_SPACE, true); }},
                                           InputCase{"Click",
                                                     [] {
                                                         input().mouse(WM_LBUTTONDOWN, {50, 50});
                                                     }},
                                           InputCase{"RightClick",
                                                     [] {
                                                         input().mouse(WM_RBUTTONDOWN, {5, 5});
                                                     }},
                                           InputCase{"Move",
                                                     [] {
                                                         input().mouse(WM_MOUSEMOVE, {51, 40});
                                                     }}),
                         [](const auto& input_case) { return std::string(input_case.param.name); });

TEST_F(SaverRunTest, AMouseMessageWhereTheMouseAlreadyWasDoesNotEndTheRun) {
    POINT start{};
    SaverRunResult result = run("C:\\TESTSAVR.SAV", [&](uint32_t call) {
        if (call == 1) {
            // Nothing has moved the mouse since the run began, so this is the point the run itself
            // recorded.
            GetCursorPos(&start);
            input().mouse(WM_MOUSEMOVE, start);
        }
        return call < 10;
    });
    // The move is taken off the queue at call 2 and dispatched like an ordinary message, so the
    // script's limit of 10 ends the run.
    EXPECT_EQ(result.calls, 10u);
    EXPECT_EQ(result.end, SaverRunEnd::Script);
}

TEST_F(SaverRunTest, AQuitEndsTheRunAndIsPostedAgainAfterIt) {
    bool quit_after_run = false;
    // The queue belongs to the task, so the quit posted again must be looked for in the same task,
    // which run() would already have ended.
    leaks_ = as_host([&] {
        std::string error;
        std::optional<SaverLibrary> library = SaverLibrary::load("C:\\TESTSAVR.SAV", error);
        ASSERT_TRUE(library) << error;
        std::optional<SaverRunResult> ran = run_saver(*library,
                                                      {.keep_going =
                                                           [](uint32_t call) {
                                                               if (call == 2) {
                                                                   // Seen at call 3, before the script is asked; the
                                                                   // argument 3 is the exit code, which must come
                                                                   // through the run unchanged.
                                                                   PostQuitMessage(3);
                                                               }
                                                               return true;
                                                           }},
                                                      error);
        ASSERT_TRUE(ran);
        EXPECT_EQ(ran->end, SaverRunEnd::Quit);
        EXPECT_EQ(ran->calls, 3u);
        MSG message;
        quit_after_run = PeekMessage(&message, HWND(), 0, 0, PM_REMOVE) &&
                         message.message == WM_QUIT && message.wParam == 3;
    });
    EXPECT_TRUE(quit_after_run);
}

TEST_F(SaverRunTest, ReleasesTheWindowItsContextAndTheModule) {
    // Both runs are cut short by the script at call 3, so cleanup is checked for modules that were
    // told to stop.
    run("Z:\\FADE.SAV", [](uint32_t call) { return call < 3; });
    run("C:\\TESTSAVR.SAV", [](uint32_t call) { return call < 3; });
    for (const platform::Leak& leak : leaks_) {
        ADD_FAILURE() << leak.kind << ": " << leak.description;
    }
    EXPECT_FALSE(GetModuleHandle("FADE"));
    EXPECT_FALSE(GetModuleHandle("TESTSAVR"));
}

TEST_F(SaverRunTest, ReplaysTheSamePixelsFromTheSameTickCount) {
    auto picture_after_run = [this] {
        // Screen and clock are set afresh before each run, so both start from the same picture and
        // the same tick.
        paint_screen(RGB(0, 0, 0));
        platform::Session::current().service<platform::SessionClock>().set_ticks(4242);
        std::vector<COLORREF> pixels;
        run(
            "C:\\TESTSAVR.SAV", [](uint32_t call) { return call < 50; },
            [&pixels] { pixels = screen_pixels(); });
        return pixels;
    };
    std::vector<COLORREF> first = picture_after_run();
    EXPECT_EQ(picture_after_run(), first);
}

}  // namespace
}  // namespace velora_host
