// A real window showing frames, run by its own thread: the thread owns the SDL window, sleeps
// until input, a new frame or a window event arrives, and then draws only what changed straight
// into the window's own pixels. Giving it a frame only copies the pixels that changed, so drawing
// never waits for presentation.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "display/frame.h"
#include "display/screen_area.h"
#include "display/screen_changes.h"
#include "display/window_pixels.h"
#include "gdi/core/geometry.h"
#include "win16/geometry.h"
#include "win16/types.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace platform::display {

// A window of its own size, or one covering the whole monitor (at the desktop's resolution: the
// screen is scaled to fit, its proportions kept, with black bars where they differ).
enum class WindowMode : uint8_t { Windowed, FullScreen };

struct WindowInput {
    // Pointer: where the pointer is as it comes into the window (it appeared under the pointer,
    // or the pointer was moved in): the mouse was there all along, so this is no move.
    enum class Kind : uint8_t { Key, Mouse, Pointer } kind;
    int virtual_key = 0;
    bool down = false;
    UINT message = 0;  // WM_MOUSEMOVE, WM_LBUTTONDOWN …
    POINT point;       // in screen pixels, the scale taken out
};

class SdlWindow {
  public:
    // A window of width × height screen pixels, each shown as scale × scale (full screen: as
    // large as fits); null with the reason when no window can be opened (no display, say).
    static std::unique_ptr<SdlWindow> open(int width, int height, int scale, WindowMode mode,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows what changed on the screen since the last call, through the palette; the rest of
    // the window keeps what it showed.
    void show(const gdi::Surface& screen, const gdi::HardwarePalette& palette);
    std::vector<WindowInput> take_input();
    // Returns when input arrived, the window was closed, or the time is up.
    void wait_for_input(std::chrono::milliseconds timeout);
    // Once the user closed the window.
    bool closed() const;
    // Waits until the newest frame is on the window, then saves the pixels the window shows
    // (full screen: the whole monitor's).
    std::optional<std::string> screenshot(const std::filesystem::path& path);

  private:
    SdlWindow(int width, int height, int scale, WindowMode mode);
    void run();
    bool create(std::string& error);
    void wake();
    void present(bool redraw_all, const std::optional<std::filesystem::path>& shot);
    // Draws what is pending into the window's pixels; the window rectangles drawn.
    std::vector<gdi::Rect> draw_pending(bool redraw_all, const WindowPixels& pixels);
    std::optional<std::string> save_pixels(const std::filesystem::path& path);
    ScreenArea shown_area() const;
    // True when the window must be drawn again (it was uncovered or resized).
    bool handle_event(const SDL_Event& event, std::vector<WindowInput>& arrived);
    std::optional<int> virtual_key_for(const SDL_KeyboardEvent& key);

    const int width_;
    const int height_;
    const int scale_;
    const WindowMode mode_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    enum class State : uint8_t { Starting, Running, Failed, Stopping } state_ = State::Starting;
    std::string failure_;
    // The newest screen handed over, and the parts of it not yet drawn.
    ScreenChanges shown_;
    std::vector<gdi::Rect> pending_;
    std::vector<WindowInput> input_;
    bool closed_ = false;
    std::optional<std::filesystem::path> screenshot_path_;
    std::optional<std::string> screenshot_result_;
    bool screenshot_done_ = false;
    // The SDL event that wakes the window's thread; one at a time is enough.
    uint32_t wake_event_ = 0;
    std::atomic<bool> wake_pending_ = false;

    // Used by the window's thread only.
    bool pointer_entering_ = false;
    std::map<int32_t, bool> keypad_digits_;  // keypad keys down: whether they typed digits
    ScreenPlacement placement_;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::thread thread_;
};

}  // namespace platform::display
