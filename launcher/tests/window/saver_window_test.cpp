// A screen saver's run in the launcher's window on a real (virtual) X display: input pushed into
// SDL reaches the saver host's continue callback and ends the run, while the pointer coming into
// view over the window does not. Run under xvfb-run.
#include "launcher/saver_start.h"
#include "launcher/tests/window/sdl_events.h"
#include "launcher/tests/window/window_host_fixture.h"
#include "launcher/window_run.h"
#include "win16.h"

namespace launcher {
namespace {

// TESTSAVR.SAV (a white pixel per continue call) run by the host in the window, on the real
// clock; `at_turn` is called at each of the driver's turns with the calls made so far.
class SaverWindowTest : public testing::WindowHostTest {
  protected:
    SaverWindowTest() : WindowHostTest(VELORA_TEST_MODULE_DIR) {}

    std::optional<velora_host::SaverRunResult> run(
        const std::function<void(uint32_t calls)>& at_turn) {
        uint32_t calls = 0;
        std::optional<velora_host::SaverRunResult> result;
        bool done = false;
        session().shell().in_host_task([&] {
            SaverOptions saver;
            saver.module = "TESTSAVR.SAV";
            std::string failure;
            result = start_saver_run(saver, std::nullopt, {[&calls](uint32_t call) {
                                         calls = call;
                                         return true;
                                     }},
                                     failure);
            EXPECT_TRUE(result) << failure;
            done = true;
        });
        WindowRun window;
        window.finished = [&] {
            if (!done && calls > 0) {
                at_turn(calls);
            }
            return done;
        };
        EXPECT_TRUE(show_in_window(platform::Session::current(), window));
        return result;
    }
};

TEST_F(SaverWindowTest, AKeyPressedInTheWindowEndsTheRun) {
    bool pushed = false;
    std::optional<velora_host::SaverRunResult> result = run([&](uint32_t) {
        if (!pushed) {
            testing::push_key(SDLK_SPACE, true);
            pushed = true;
        }
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->end, velora_host::SaverRunEnd::UserInput);
}

// Xvfb starts its pointer in the middle of the screen, where the centred window opens: the X
// server reports the pointer coming into view at some moment of the run. Once it has, the test
// brings the pointer into view once more elsewhere, then moves it.
TEST_F(SaverWindowTest, ThePointerComingIntoViewIsNoMoveButTheNextMoveEndsTheRun) {
    POINT before;
    GetCursorPos(&before);
    std::optional<uint32_t> seen_at;
    std::optional<uint32_t> entered_at;
    std::optional<uint32_t> moved_at;
    std::optional<velora_host::SaverRunResult> result = run([&](uint32_t calls) {
        POINT cursor;
        GetCursorPos(&cursor);
        if (!seen_at && (cursor.x != before.x || cursor.y != before.y)) {
            seen_at = calls;
        } else if (seen_at && !entered_at && calls > *seen_at + 20) {
            testing::push_pointer_entering(50, 60);
            entered_at = calls;
        } else if (entered_at && !moved_at && cursor.x == 50 && cursor.y == 60 &&
                   calls > *entered_at + 20) {
            testing::push_motion(51, 60);
            moved_at = calls;
        }
    });
    ASSERT_TRUE(result);
    EXPECT_TRUE(moved_at) << "the run ended when the pointer came into view";
    EXPECT_EQ(result->end, velora_host::SaverRunEnd::UserInput);
}

}  // namespace
}  // namespace launcher
