#include "display/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "display/png_file.h"
#include "display/screen_area.h"
#include "display/sdl_keys.h"
#include "win16/input.h"

namespace platform::display {

struct SdlWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool keeps_pixels = false;  // the renderer draws on what it presented last

    ~Sdl() {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

namespace {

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

// A colour as the texture (SDL_PIXELFORMAT_RGB888) holds it.
uint32_t texture_pixel(gdi::Rgb color) {
    return uint32_t(color.red) << 16 | uint32_t(color.green) << 8 | color.blue;
}

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The display the environment names is the one to use: without this SDL tries every driver it
// knows in turn, and one of them may open a window nobody sees.
void choose_video_driver() {
    if (is_set("DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else if (is_set("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    }
}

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

// The screen is drawn by the CPU into the window's own pixels, which the X server takes from
// shared memory; a GPU renderer gains nothing at these sizes and, where only a software OpenGL
// exists (a virtual X server), costs a core and a pile of threads. SDL_RENDER_DRIVER in the
// environment still chooses another.
void choose_renderer() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
}

}  // namespace

SdlWindow::SdlWindow(int width, int height, int scale, WindowMode mode)
    : width_(width),
      height_(height),
      scale_(scale),
      mode_(mode),
      pending_(size_t(width) * size_t(height), 0),
      pending_rows_(size_t(height), 0) {}

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, int scale, WindowMode mode,
                                           std::string& error) {
    if (width <= 0 || height <= 0 || scale < 1 || scale > 3) {
        error = "window size or scale out of range";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow(width, height, scale, mode));
    window->thread_ = std::thread([raw = window.get()] { raw->run(); });
    std::unique_lock lock(window->mutex_);
    window->changed_.wait(lock, [&] { return window->state_ != State::Starting; });
    if (window->state_ == State::Failed) {
        error = window->failure_;
        lock.unlock();
        window->thread_.join();
        return nullptr;
    }
    return window;
}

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

void SdlWindow::wake() {
    if (wake_event_ != 0 && !wake_pending_.exchange(true)) {
        SDL_Event event{};
        event.type = wake_event_;
        SDL_PushEvent(&event);
    }
}

void SdlWindow::show(const gdi::Surface& screen, const gdi::HardwarePalette& palette,
                     std::span<const RowSpan> rows) {
    if (screen.width() != width_ || screen.height() != height_ || rows.empty()) {
        return;
    }
    const bool true_color = screen.format() == gdi::PixelFormat::TrueColor;
    std::array<uint32_t, 256> colors{};
    if (!true_color) {
        std::ranges::transform(value_colors(screen.format(), palette), colors.begin(),
                               texture_pixel);
    }
    {
        std::lock_guard lock(mutex_);
        for (const RowSpan& span : rows) {
            for (int32_t y = span.first; y < span.first + span.count; ++y) {
                uint32_t* out = &pending_[size_t(y) * size_t(width_)];
                for (uint32_t value : screen.row(y)) {
                    *out++ = true_color ? texture_pixel(gdi::Rgb::of(value)) : colors[value & 0xFF];
                }
            }
            std::fill_n(pending_rows_.begin() + span.first, span.count, 1);
        }
    }
    wake();
}

std::vector<WindowInput> SdlWindow::take_input() {
    std::lock_guard lock(mutex_);
    return std::exchange(input_, {});
}

void SdlWindow::wait_for_input(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return !input_.empty() || closed_; });
}

bool SdlWindow::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::optional<std::string> SdlWindow::screenshot(const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    screenshot_path_ = path;
    screenshot_done_ = false;
    lock.unlock();
    wake();
    lock.lock();
    changed_.wait(lock, [&] { return screenshot_done_; });
    return screenshot_result_;
}

bool SdlWindow::create(std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    choose_video_driver();
    choose_renderer();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = no_display_reason();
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
        sdl_->window = SDL_CreateWindow("Velora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width_ * scale_, height_ * scale_, 0);
    }
    if (sdl_->window) {
        sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, 0);
    }
    if (sdl_->renderer) {
        sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STREAMING, width_, height_);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_->renderer, &info);
        sdl_->keeps_pixels = info.name && std::string_view(info.name) == "software";
    }
    wake_event_ = SDL_RegisterEvents(1);
    if (!sdl_->texture || wake_event_ == uint32_t(-1)) {
        error = SDL_GetError();
        sdl_.reset();
        return false;
    }
    return true;
}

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
        if (SDL_WaitEvent(&event)) {
            // Rows handed over from here on need another wake-up.
            wake_pending_ = false;
            do {
                closing = closing || event.type == SDL_QUIT;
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
            shot = std::exchange(screenshot_path_, std::nullopt);
        }
        if (!arrived.empty() || closing) {
            changed_.notify_all();
        }
        present(std::exchange(redraw_all, false), shot);
    }
    sdl_.reset();
}

// Copies the rows handed over since the last time into the texture, which is in the window's own
// pixel format so that drawing it needs no conversion; the band of rows that holds them, if any.
std::optional<RowSpan> SdlWindow::upload_pending_rows() {
    std::optional<RowSpan> band;
    std::lock_guard lock(mutex_);
    for (int32_t y = 0; y < height_;) {
        if (!pending_rows_[size_t(y)]) {
            ++y;
            continue;
        }
        int32_t end = y;
        while (end < height_ && pending_rows_[size_t(end)]) {
            pending_rows_[size_t(end++)] = 0;
        }
        const SDL_Rect rows{0, y, width_, end - y};
        void* texture_pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(sdl_->texture, &rows, &texture_pixels, &pitch) == 0) {
            for (int32_t row = y; row < end; ++row) {
                std::copy_n(&pending_[size_t(row) * size_t(width_)], width_,
                            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texture_pixels) +
                                                        ptrdiff_t(row - y) * pitch));
            }
            SDL_UnlockTexture(sdl_->texture);
        }
        band = RowSpan{band ? band->first : y, end - (band ? band->first : y)};
        y = end;
    }
    return band;
}

// Draws the window when something changed: the software renderer keeps what it drew, so where
// the screen is shown at a whole scale only the band of changed rows is drawn again. A
// screenshot reads the pixels before they are presented, while the renderer still holds exactly
// what is then shown.
void SdlWindow::present(bool redraw_all, const std::optional<std::filesystem::path>& shot) {
    const std::optional<RowSpan> band = upload_pending_rows();
    if (!band && !redraw_all && !shot) {
        return;
    }
    const ScreenArea area = shown_area();
    const int scale = area.height / height_;
    const bool whole_scale = area.width == width_ * scale && area.height == height_ * scale;
    if (band && !redraw_all && whole_scale && sdl_->keeps_pixels) {
        const SDL_Rect from{0, band->first, width_, band->count};
        const SDL_Rect to{area.left, area.top + band->first * scale, area.width,
                          band->count * scale};
        SDL_RenderCopy(sdl_->renderer, sdl_->texture, &from, &to);
    } else {
        SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl_->renderer);
        const SDL_Rect shown{area.left, area.top, area.width, area.height};
        SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, &shown);
    }
    if (shot) {
        std::optional<std::string> result = save_pixels(*shot);
        std::lock_guard lock(mutex_);
        screenshot_result_ = result;
        screenshot_done_ = true;
    }
    SDL_RenderPresent(sdl_->renderer);
    if (shot) {
        changed_.notify_all();
    }
}

ScreenArea SdlWindow::shown_area() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdl_->renderer, &width, &height);
    return fit_screen(width_, height_, width, height);
}

// The whole window as rendered, the letterbox bars of a full-screen window included.
std::optional<std::string> SdlWindow::save_pixels(const std::filesystem::path& path) {
    Frame window{0, 0, {}};
    if (SDL_GetRendererOutputSize(sdl_->renderer, &window.width, &window.height) != 0) {
        return std::string("cannot measure the window: ") + SDL_GetError();
    }
    std::vector<uint8_t> pixels(size_t(window.width) * size_t(window.height) * 3);
    if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             window.width * 3) != 0) {
        return std::string("cannot read the window: ") + SDL_GetError();
    }
    window.pixels.reserve(pixels.size() / 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        window.pixels.push_back({pixels[i], pixels[i + 1], pixels[i + 2]});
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
        keypad_digits_[sym] =
            SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1 &&
            text.text.text[0] == keypad_digit_character(sym) && text.text.text[1] == 0;
    }
    return virtual_key_of(sym, keypad_digits_[sym]);
}

bool SdlWindow::handle_event(const SDL_Event& event, std::vector<WindowInput>& arrived) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (std::optional<int> key = virtual_key_for(event.key)) {
                arrived.push_back({WindowInput::Kind::Key, *key, event.type == SDL_KEYDOWN, 0, {}});
            }
            return false;
        case SDL_WINDOWEVENT:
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
