#pragma once

#include "Platform/Backends/BackendInput.h"
#include "Platform/UIKit/UIKey.h"

#include <SDL2/SDL_events.h>
#include <optional>

// Turns SDL's mouse, finger and wheel events into touches and wheel turns in points.
// The left mouse button is one touch; every finger on a touch screen is a touch of its own.
class SDLInputTranslator {
public:
    static constexpr uintptr_t mouseTouchIdentifier = 1;
    static constexpr CGFloat pointsPerWheelNotch = 40;

    // The window's size in its own coordinates (what SDL reports mouse positions in).
    void setWindowSize(int width, int height);

    std::optional<BackendTouch> touch(const SDL_Event&);
    std::optional<BackendWheel> wheel(const SDL_Event&) const;
    // The button a key press stands for; a key held down does not repeat it.
    static std::optional<UIKey> key(const SDL_Event&);
    // Ctrl+Q, which ends the program as closing the window does.
    static bool isQuit(const SDL_Event&);

    bool isMouseDown() const { return m_mouseDown; }

private:
    CGPoint pointFromWindow(int x, int y) const;

    int m_windowWidth { 320 };
    int m_windowHeight { 480 };
    bool m_mouseDown { false };
    CGPoint m_mousePoint;
};
