#include "display/sdl_window.h"

#include <SDL2/SDL.h>

#include <chrono>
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
    std::vector<uint8_t> rgb;  // the frame as the texture takes it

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

// The refresh the window keeps when nothing new arrives.
constexpr auto refresh = std::chrono::milliseconds(16);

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
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SdlWindow::show(Frame frame) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(frame);
    }
    changed_.notify_all();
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
    changed_.notify_all();
    changed_.wait(lock, [&] { return screenshot_done_; });
    return screenshot_result_;
}

bool SdlWindow::create(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdl_ = std::make_unique<Sdl>();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const bool full_screen = mode_ == WindowMode::FullScreen;
    sdl_->window =
        SDL_CreateWindow("Velora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale_,
                         height_ * scale_, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (sdl_->window) {
        sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, 0);
    }
    if (sdl_->renderer) {
        sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGB24,
                                          SDL_TEXTUREACCESS_STREAMING, width_, height_);
    }
    if (!sdl_->texture) {
        error = SDL_GetError();
        sdl_.reset();
        return false;
    }
    sdl_->rgb.assign(size_t(width_) * size_t(height_) * 3, 0);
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
    while (true) {
        std::optional<Frame> frame;
        std::optional<std::filesystem::path> shot;
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, refresh, [&] {
                return state_ == State::Stopping || pending_ || screenshot_path_;
            });
            if (state_ == State::Stopping) {
                break;
            }
            frame = std::exchange(pending_, std::nullopt);
            shot = std::exchange(screenshot_path_, std::nullopt);
        }
        if (frame && frame->width == width_ && frame->height == height_) {
            for (size_t i = 0; i < frame->pixels.size(); ++i) {
                sdl_->rgb[3 * i] = frame->pixels[i].red;
                sdl_->rgb[3 * i + 1] = frame->pixels[i].green;
                sdl_->rgb[3 * i + 2] = frame->pixels[i].blue;
            }
            SDL_UpdateTexture(sdl_->texture, nullptr, sdl_->rgb.data(), width_ * 3);
        }
        render();
        if (shot) {
            std::optional<std::string> result = save_pixels(*shot);
            std::lock_guard lock(mutex_);
            screenshot_result_ = result;
            screenshot_done_ = true;
            changed_.notify_all();
        }
        handle_events();
    }
    sdl_.reset();
}

void SdlWindow::render() {
    SDL_RenderClear(sdl_->renderer);
    const ScreenArea area = shown_area();
    const SDL_Rect shown{area.left, area.top, area.width, area.height};
    SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, &shown);
    SDL_RenderPresent(sdl_->renderer);
}

ScreenArea SdlWindow::shown_area() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl_->window, &width, &height);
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
    for (size_t i = 0; i < pixels.size(); i += 3) {
        window.pixels.push_back({pixels[i], pixels[i + 1], pixels[i + 2]});
    }
    return write_png(window, path);
}

void SdlWindow::handle_events() {
    std::vector<WindowInput> arrived;
    bool closing = false;
    const ScreenArea area = shown_area();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                closing = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (std::optional<int> key = virtual_key_of(event.key.keysym.sym)) {
                    arrived.push_back(
                        {WindowInput::Kind::Key, *key, event.type == SDL_KEYDOWN, 0, {}});
                }
                break;
            case SDL_WINDOWEVENT:
                pointer_entering_ =
                    pointer_entering_ || event.window.event == SDL_WINDOWEVENT_ENTER;
                break;
            case SDL_MOUSEMOTION:
                arrived.push_back(
                    {std::exchange(pointer_entering_, false) ? WindowInput::Kind::Pointer
                                                             : WindowInput::Kind::Mouse,
                     0, false, WM_MOUSEMOVE,
                     screen_point(area, width_, height_, event.motion.x, event.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (std::optional<UINT> message =
                        button_message(event.button.button, event.type == SDL_MOUSEBUTTONDOWN)) {
                    arrived.push_back(
                        {WindowInput::Kind::Mouse, 0, false, *message,
                         screen_point(area, width_, height_, event.button.x, event.button.y)});
                }
                break;
            default:
                break;
        }
    }
    {
        std::lock_guard lock(mutex_);
        input_.insert(input_.end(), arrived.begin(), arrived.end());
        closed_ = closed_ || closing;
    }
    if (!arrived.empty() || closing) {
        changed_.notify_all();
    }
}

}  // namespace platform::display
