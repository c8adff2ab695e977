// Input for the window tests, pushed into SDL's event queue as the X server would deliver it;
// the display's window thread takes it from there.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace launcher::testing {

inline void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

inline void push_key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    push(event);
}

inline void push_keystroke(SDL_Keycode key) {
    push_key(key, true);
    push_key(key, false);
}

// A left click at a window point.
inline void push_click(int x, int y) {
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    push(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    push(event);
}

inline void push_motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

// The pointer as SDL reports it when it comes into the window at a window point.
inline void push_pointer_entering(int x, int y) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_ENTER;
    push(event);
    push_motion(x, y);
}

}  // namespace launcher::testing
