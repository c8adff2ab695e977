// A screen saver's run in the launcher's window on a real (virtual) X display: input pushed into
// SDL reaches the saver host's continue callback and ends the run, while the pointer coming into
// view over the window does not. Run under xvfb-run.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "launcher/host_session.h"
#include "launcher/saver_start.h"
#include "launcher/window_run.h"
#include "testing/session_fixture.h"
#include "win16.h"

namespace launcher {
namespace {

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void push_key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    push(event);
}

// The pointer as SDL reports it when it comes into the window at (x, y).
void push_pointer_entering(int x, int y) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_ENTER;
    push(event);
    event = SDL_Event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

// TESTSAVR.SAV (a white pixel per continue call) run by the host in the window, on the real
// clock; `at_turn` is called at each of the driver's turns with the calls made so far.
class SaverWindowTest : public ::testing::Test {
  protected:
    SaverWindowTest() : session_(config()) {}

    std::optional<velora_host::SaverRunResult> run(
        const std::function<void(uint32_t calls)>& at_turn) {
        uint32_t calls = 0;
        std::optional<velora_host::SaverRunResult> result;
        bool done = false;
        session_.shell().in_host_task([&] {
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

  private:
    platform::SessionConfig config() {
        platform::SessionConfig config;
        config.drives.push_back({'C', folder_.path(), platform::DriveType::Fixed});
        config.state_dir = folder_.path();
        config.package_dir = VELORA_TEST_MODULE_DIR;
        config.clock = platform::ClockMode::Real;
        config.scheduling = platform::SchedulingMode::Interactive;
        return config;
    }

    platform::testing::TempFolder folder_;
    HostSession session_;
};

TEST_F(SaverWindowTest, AKeyPressedInTheWindowEndsTheRun) {
    bool pushed = false;
    std::optional<velora_host::SaverRunResult> result = run([&](uint32_t) {
        if (!pushed) {
            push_key(SDLK_SPACE);
            pushed = true;
        }
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->end, velora_host::SaverRunEnd::UserInput);
}

TEST_F(SaverWindowTest, ThePointerComingIntoViewIsNoMoveButTheNextMoveEndsTheRun) {
    std::optional<uint32_t> entered_at;
    std::optional<uint32_t> moved_at;
    std::optional<velora_host::SaverRunResult> result = run([&](uint32_t calls) {
        POINT cursor;
        GetCursorPos(&cursor);
        if (!entered_at) {
            push_pointer_entering(50, 60);
            entered_at = calls;
        } else if (!moved_at && cursor.x == 50 && cursor.y == 60 && calls > *entered_at + 20) {
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.x = 51;
            move.motion.y = 60;
            push(move);
            moved_at = calls;
        }
    });
    ASSERT_TRUE(result);
    EXPECT_TRUE(moved_at) << "the run ended when the pointer came into view";
    EXPECT_EQ(result->end, velora_host::SaverRunEnd::UserInput);
}

}  // namespace
}  // namespace launcher
