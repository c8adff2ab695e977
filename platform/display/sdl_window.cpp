/*
 * Runs an SDL window on a thread of its own, which creates it, waits for events, draws and finally
 * destroys it, while the owner calls the public methods from outside. The two sides meet in
 * members guarded by mutex_: show() queues changed rectangles for the thread to draw, and the
 * thread queues input for take_input(). wake() rouses the thread through an SDL event; changed_
 * tells waiting callers of the end of start-up, new input, a close or a finished screenshot.
 */
#include "display/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "display/png_file.h"
#include "display/screen_area.h"
#include "display/sdl_keys.h"
#include "win16/input.h"

namespace platform::display {

// Owns the window and SDL itself. It is created and reset on the window thread, and closes the
// window before SDL_Quit() shuts the library down.
struct SdlWindow::Sdl {
    SDL_Window* window = nullptr;
    PixelEncoding encoding;  // of the window's pixels

    ~Sdl() {
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

namespace {

// Other buttons give nothing, and handle_event() then drops the event.
std::optional<UINT> button_message(uint8_t button, bool down) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case SDL_BUTTON_RIGHT:
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        default:
            return std::nullopt;
    }
}

// A variable set to an empty string counts as not set.
bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The display the environment names is the one to use: without this SDL tries every driver it
// knows in turn, and one of them may open a window nobody sees.
void choose_video_driver() {
    // With both variables set, X is chosen. An SDL_VIDEODRIVER in the environment still wins,
    // because SDL_SetHint() does not override it.
    if (is_set("DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else if (is_set("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    }
}

// Follows the order in which the driver was decided: SDL_VIDEODRIVER, then X, then Wayland.
std::string no_display_reason() {
    if (is_set("SDL_VIDEODRIVER")) {
        return std::string("the video driver ") + std::getenv("SDL_VIDEODRIVER") +
               " failed: " + SDL_GetError();
    }
    if (is_set("DISPLAY")) {
        return std::string("no X server answers at DISPLAY=") + std::getenv("DISPLAY");
    }
    if (is_set("WAYLAND_DISPLAY")) {
        return std::string("no Wayland compositor answers at WAYLAND_DISPLAY=") +
               std::getenv("WAYLAND_DISPLAY");
    }
    return std::string("no display: ") + SDL_GetError();
}

constexpr size_t most_pending_parts = 256;

// How a window surface's pixels hold a colour; none for formats this window cannot draw in (a
// palette of the X server's own).
std::optional<PixelEncoding> encoding_of(const SDL_PixelFormat& format) {
    if (SDL_ISPIXELFORMAT_INDEXED(format.format) || format.BytesPerPixel < 2 ||
        format.BytesPerPixel > 4) {
        return std::nullopt;
    }
    // A shift is the colour's lowest bit in the pixel, a loss the number of bits dropped from its
    // 8: in a 5-6-5 format red has a loss of 3 and green of 2.
    return PixelEncoding{format.BytesPerPixel, format.Rshift, format.Gshift, format.Bshift,
                         format.Rloss,         format.Gloss,  format.Bloss,  format.Amask};
}

}  // namespace

SdlWindow::SdlWindow(int width, int height, int scale, WindowMode mode)
    : width_(width), height_(height), scale_(scale), mode_(mode) {}

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, int scale, WindowMode mode,
                                           std::string& error) {
    if (width <= 0 || height <= 0 || scale < 1 || scale > 3) {
        error = "window size or scale out of range";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(width, height, scale, mode));
    // The thread works through a raw pointer, so the object must outlive it; the failure path
    // below and the destructor both join it.
    window->thread_ = std::thread([raw = window.get()] { raw->run(); });
    std::unique_lock lock(window->mutex_);
    // SDL starts up on the thread, so the outcome is known only once run() has set the state.
    window->changed_.wait(lock, [&] { return window->state_ != State::Starting; });
    if (window->state_ == State::Failed) {
        error = window->failure_;
        lock.unlock();
        // run() returns right after announcing a failure, so this join is short, and the
        // destructor then finds nothing left to join.
        window->thread_.join();
        return nullptr;
    }
    return window;
}

// Asks the thread to stop, wakes it from its wait for events and joins it, so the members it uses
// stay alive until it has ended.
SdlWindow::~SdlWindow() {
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Running) {
            state_ = State::Stopping;
        }
    }
    wake();
    if (thread_.joinable()) {
        thread_.join();
    }
}

// Callers that find wake_pending_ already set push nothing, so a burst of frames does not fill
// SDL's queue. Change the shared data before calling: the thread clears the flag first and reads
// the data afterwards, so nothing is missed.
void SdlWindow::wake() {
    if (wake_event_ != 0 && !wake_pending_.exchange(true)) {
        SDL_Event event{};
        event.type = wake_event_;
        SDL_PushEvent(&event);
    }
}

// Runs on the caller's thread and copies the changed pixels into shown_, from which the window
// thread draws later without touching the session's screen. A screen of another size than the
// window was opened for is ignored.
void SdlWindow::show(const gdi::Surface& screen, const gdi::HardwarePalette& palette) {
    if (screen.width() != width_ || screen.height() != height_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        const std::vector<gdi::Rect> changed = shown_.take(screen, palette);
        if (changed.empty()) {
            return;
        }
        pending_.insert(pending_.end(), changed.begin(), changed.end());
        // A window thread that falls behind draws one rectangle holding them all.
        if (pending_.size() > most_pending_parts) {
            // Covering more than what changed is correct, since shown_ holds the current value of
            // every pixel, changed or not.
            gdi::Rect all = pending_.front();
            for (const gdi::Rect& part : pending_) {
                all = all.united(part);
            }
            pending_ = {all};
        }
    }
    wake();
}

// Empties the queue, so each event is handed out once, in order of arrival.
std::vector<WindowInput> SdlWindow::take_input() {
    std::lock_guard lock(mutex_);
    return std::exchange(input_, {});
}

// The condition is checked before sleeping: input already queued ends the wait at once, and so
// does a window already closed.
void SdlWindow::wait_for_input(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return !input_.empty() || closed_; });
}

bool SdlWindow::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

// Leaves the path for the window thread and blocks until present() has saved the pixels. Path and
// result have one slot each, so a call must finish before the next begins.
std::optional<std::string> SdlWindow::screenshot(const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    screenshot_path_ = path;
    // Cleared under the same lock that stores the path, so the wait below cannot end on an earlier
    // screenshot's result.
    screenshot_done_ = false;
    lock.unlock();
    wake();
    lock.lock();
    changed_.wait(lock, [&] { return screenshot_done_; });
    return screenshot_result_;
}

// Runs on the window thread. On failure it fills in the error and leaves SDL shut down; on success
// the window, its encoding and the wake event are ready before run() announces the state.
bool SdlWindow::create(std::string& error) {
    // Otherwise SDL would turn SIGINT and SIGTERM into SDL_QUIT, which run() takes for the user
    // closing the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    choose_video_driver();
    // The window's pixels are the X server's shared memory, drawn into directly: a frame costs
    // one pass over what changed, and no renderer (nor its threads) is started.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = no_display_reason();
        // No Sdl object exists yet whose destructor would do this.
        SDL_Quit();
        return false;
    }
    sdl_ = std::make_unique<Sdl>();
    if (mode_ == WindowMode::FullScreen) {
        // Asked for by size as well as by state: without a window manager nobody acts on the
        // full-screen state, and the window must still cover the monitor.
        SDL_Rect monitor{};
        SDL_GetDisplayBounds(0, &monitor);
        sdl_->window = SDL_CreateWindow("Velora", monitor.x, monitor.y, monitor.w, monitor.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // A 640 × 480 screen at scale 2 gets a window of 1280 × 960; the full-screen branch does
        // not use the scale.
        sdl_->window = SDL_CreateWindow("Velora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width_ * scale_, height_ * scale_, 0);
    }
    SDL_Surface* surface = sdl_->window ? SDL_GetWindowSurface(sdl_->window) : nullptr;
    std::optional<PixelEncoding> encoding;
    if (surface) {
        encoding = encoding_of(*surface->format);
        // Stored as SDL's own error, so that the failure branch below can read every reason from
        // SDL_GetError().
        if (!encoding) {
            SDL_SetError("the display's pixel format %s has no room for the screen's colours",
                         SDL_GetPixelFormatName(surface->format->format));
        }
    }
    wake_event_ = SDL_RegisterEvents(1);
    // SDL_RegisterEvents() returns uint32_t(-1) when no event numbers are left. The message is
    // copied before the reset shuts SDL down.
    if (!encoding || wake_event_ == uint32_t(-1)) {
        error = SDL_GetError();
        sdl_.reset();
        return false;
    }
    sdl_->encoding = *encoding;
    return true;
}

// The window thread from start to end. Each round gathers events without the lock, exchanges input
// and requests under it, and then draws; a stop request ends the loop before drawing.
void SdlWindow::run() {
    std::string error;
    bool created = create(error);
    {
        std::lock_guard lock(mutex_);
        state_ = created ? State::Running : State::Failed;
        failure_ = error;
    }
    changed_.notify_all();
    if (!created) {
        return;
    }
    bool redraw_all = true;
    while (true) {
        std::vector<WindowInput> arrived;
        bool closing = false;
        SDL_Event event;
        // Sleeps until something happens. The wake event carries no data: handle_event() ignores
        // it, and its only effect is another round.
        if (SDL_WaitEvent(&event)) {
            // Rows handed over from here on need another wake-up.
            wake_pending_ = false;
            // Takes every waiting event before drawing, so a burst of mouse moves costs one frame.
            do {
                closing = closing || event.type == SDL_QUIT;
                // handle_event() stands left of the || so that it runs even when a redraw is
                // already due; the other way round its input would be skipped.
                redraw_all = handle_event(event, arrived) || redraw_all;
            } while (SDL_PollEvent(&event));
        }
        std::optional<std::filesystem::path> shot;
        {
            std::lock_guard lock(mutex_);
            if (state_ == State::Stopping) {
                break;
            }
            input_.insert(input_.end(), arrived.begin(), arrived.end());
            closed_ = closed_ || closing;
            // Taking the path clears the request, so it is answered once, with the frame drawn in
            // this round.
            shot = std::exchange(screenshot_path_, std::nullopt);
        }
        if (!arrived.empty() || closing) {
            changed_.notify_all();
        }
        present(std::exchange(redraw_all, false), shot);
    }
    sdl_.reset();
}

// Draws from shown_ with the lock held throughout, because show() changes it on another thread.
// The parts are in screen pixels, the returned rectangles in window pixels.
std::vector<gdi::Rect> SdlWindow::draw_pending(bool redraw_all, const WindowPixels& pixels) {
    std::lock_guard lock(mutex_);
    std::vector<gdi::Rect> parts = std::exchange(pending_, {});
    if (shown_.width() != width_ || shown_.height() != height_) {
        return {};  // nothing handed over yet
    }
    if (redraw_all) {
        parts = {{0, 0, width_, height_}};
    }
    std::vector<gdi::Rect> drawn;
    for (const gdi::Rect& part : parts) {
        const gdi::Rect window_rect = draw_screen_part(shown_, placement_, part, pixels);
        if (!window_rect.empty()) {
            drawn.push_back(window_rect);
        }
    }
    return drawn;
}

// Draws what changed into the window's pixels and hands just those rectangles to the display.
// A window uncovered, resized or drawn for the first time is drawn whole, its bars black.
void SdlWindow::present(bool redraw_all, const std::optional<std::filesystem::path>& shot) {
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
    if (surface) {
        const ScreenArea area = fit_screen(width_, height_, surface->w, surface->h);
        // A different area moves the screen's pixels within the window, so what was drawn before
        // no longer fits.
        if (area != placement_.area()) {
            placement_ = ScreenPlacement(width_, height_, area);
            redraw_all = true;
        }
        // Black goes first and the screen over it, which leaves only the bars black. The whole
        // surface is handed over afterwards, since the drawn rectangles do not include the bars.
        if (redraw_all) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        const std::vector<gdi::Rect> drawn =
            draw_pending(redraw_all, {static_cast<uint8_t*>(surface->pixels), surface->pitch,
                                      surface->w, surface->h, sdl_->encoding});
        if (redraw_all) {
            SDL_UpdateWindowSurface(sdl_->window);
        } else if (!drawn.empty()) {
            std::vector<SDL_Rect> rects;
            for (const gdi::Rect& rect : drawn) {
                rects.push_back({rect.left, rect.top, rect.width(), rect.height()});
            }
            SDL_UpdateWindowSurfaceRects(sdl_->window, rects.data(), int(rects.size()));
        }
    }
    // Comes after drawing, so the picture has this round's changes. A missing surface also sets a
    // result, as screenshot() waits without a timeout.
    if (shot) {
        std::optional<std::string> result =
            surface ? save_pixels(*shot)
                    : std::optional<std::string>(std::string("cannot read the window: ") +
                                                 SDL_GetError());
        {
            std::lock_guard lock(mutex_);
            screenshot_result_ = result;
            screenshot_done_ = true;
        }
        changed_.notify_all();
    }
}

// Uses the same fit as present(), so a mouse position maps to the screen pixel shown there.
ScreenArea SdlWindow::shown_area() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl_->window, &width, &height);
    return fit_screen(width_, height_, width, height);
}

// The whole window as shown, the bars of a full-screen window included.
std::optional<std::string> SdlWindow::save_pixels(const std::filesystem::path& path) {
    const SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
    Frame window{surface->w, surface->h, {}};
    window.pixels.reserve(size_t(window.width) * size_t(window.height));
    const int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < window.height; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width times the bytes per pixel.
        const uint8_t* in =
            static_cast<const uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < window.width; ++x, in += bytes) {
            uint32_t pixel = 0;
            // Copies a pixel of two to four bytes at any alignment; the bytes it does not fill
            // stay zero.
            std::memcpy(&pixel, in, size_t(bytes));
            gdi::Rgb color;
            SDL_GetRGB(pixel, surface->format, &color.red, &color.green, &color.blue);
            window.pixels.push_back(color);
        }
    }
    return write_png(window, path);
}

// A keypad digit types a digit when X says so, whatever SDL believes Num Lock to be: the
// text the key typed is queued right behind its press. Its release gives the key its press gave.
std::optional<int> SdlWindow::virtual_key_for(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (!is_keypad_digit_key(sym)) {
        return virtual_key_of(sym);
    }
    if (key.type == SDL_KEYDOWN) {
        SDL_Event text;
        // Peeking leaves the text event in the queue. Keypad 7 followed by the text "7" gives
        // VK_NUMPAD0 + 7, without it 0x24. The answer is kept for the release, so switching Num
        // Lock while the key is held cannot leave the pressed virtual key down.
        keypad_digits_[sym] =
            SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1 &&
            text.text.text[0] == keypad_digit_character(sym) && text.text.text[1] == 0;
    }
    return virtual_key_of(sym, keypad_digits_[sym]);
}

// Returns whether the whole window must be redrawn. Input goes to the caller's own list, so no
// lock is needed here.
bool SdlWindow::handle_event(const SDL_Event& event, std::vector<WindowInput>& arrived) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats as further SDL_KEYDOWN events, which become further presses.
            if (std::optional<int> key = virtual_key_for(event.key)) {
                arrived.push_back({WindowInput::Kind::Key, *key, event.type == SDL_KEYDOWN, 0, {}});
            }
            return false;
        case SDL_WINDOWEVENT:
            // Remembered until the next motion, which is then reported once as Pointer; the moves
            // after it are Mouse again.
            pointer_entering_ = pointer_entering_ || event.window.event == SDL_WINDOWEVENT_ENTER;
            return event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        case SDL_MOUSEMOTION:
            arrived.push_back(
                {std::exchange(pointer_entering_, false) ? WindowInput::Kind::Pointer
                                                         : WindowInput::Kind::Mouse,
                 0, false, WM_MOUSEMOVE,
                 screen_point(shown_area(), width_, height_, event.motion.x, event.motion.y)});
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (std::optional<UINT> message =
                    button_message(event.button.button, event.type == SDL_MOUSEBUTTONDOWN)) {
                // Carries its own position, mapped like a motion, so a click does not depend on a
                // move before it.
                arrived.push_back(
                    {WindowInput::Kind::Mouse, 0, false, *message,
                     screen_point(shown_area(), width_, height_, event.button.x, event.button.y)});
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform::display
