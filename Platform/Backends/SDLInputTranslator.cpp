/*
 * Converts SDL input from window coordinates, or a touch screen's normalised ones, to points on a
 * screen 320 wide and as high as UIScreen says. The mouse needs memory between events: touch()
 * keeps the button state and last point so that a press, its moves and its end form one consistent
 * touch. Fingers, wheel turns and keys are translated from the single event alone. An event that
 * means nothing here gives an empty result, so a caller can try the translations one after
 * another.
 */
#include "Platform/Backends/SDLInputTranslator.h"

#include "Platform/UIKit/UIScreen.h"

#include <SDL2/SDL_touch.h>

namespace {

constexpr CGFloat screenWidth = 320;

CGFloat screenHeight()
{
    return UIScreen::mainScreen().bounds().size.height;
}

// Finger 0 becomes 0x100 and finger 3 becomes 0x106. The shift leaves the lowest bit clear, so no
// result equals mouseTouchIdentifier, which is 1.
uintptr_t fingerIdentifier(SDL_FingerID finger)
{
    // Apart from the mouse's identifier whatever the driver numbers its fingers.
    return (static_cast<uintptr_t>(finger) << 1) | 0x100;
}

} // namespace

void SDLInputTranslator::setWindowSize(int width, int height)
{
    // Both sizes are divisors in pointFromWindow(), so a zero or negative size leaves the previous
    // one in force.
    if (width > 0 && height > 0) {
        m_windowWidth = width;
        m_windowHeight = height;
    }
}

CGPoint SDLInputTranslator::pointFromWindow(int x, int y) const
{
    // In a window 640 wide, x 200 becomes 200 * 320 / 640 = 100 points.
    return CGPointMake(static_cast<CGFloat>(x) * screenWidth / static_cast<CGFloat>(m_windowWidth),
        static_cast<CGFloat>(y) * screenHeight() / static_cast<CGFloat>(m_windowHeight));
}

std::optional<BackendTouch> SDLInputTranslator::touch(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // A finger also arrives as a synthetic mouse event; it is already a touch of its own.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A press while already down, or a release while already up, is dropped. The second
        // happens when the button comes up after losing focus has already cancelled the touch.
        if (down == m_mouseDown)
            return std::nullopt;
        m_mouseDown = down;
        m_mousePoint = pointFromWindow(event.button.x, event.button.y);
        return BackendTouch { mouseTouchIdentifier, down ? UITouchPhase::Began : UITouchPhase::Ended, m_mousePoint };
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            return std::nullopt;
        CGPoint point = pointFromWindow(event.motion.x, event.motion.y);
        // Motion without the button held never gets this far, and motion that yields the same
        // point is not reported as a move.
        if (point == m_mousePoint)
            return std::nullopt;
        m_mousePoint = point;
        return BackendTouch { mouseTouchIdentifier, UITouchPhase::Moved, point };
    }
    case SDL_WINDOWEVENT:
        // The button may be let go outside the window, where the window never hears of it.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_mouseDown) {
            m_mouseDown = false;
            return BackendTouch { mouseTouchIdentifier, UITouchPhase::Cancelled, m_mousePoint };
        }
        return std::nullopt;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // screen's size without using the window's: 0.5 across is 160 points.
        UITouchPhase phase = event.type == SDL_FINGERDOWN ? UITouchPhase::Began
            : event.type == SDL_FINGERUP                       ? UITouchPhase::Ended
                                                               : UITouchPhase::Moved;
        return BackendTouch { fingerIdentifier(event.tfinger.fingerId), phase,
            CGPointMake(event.tfinger.x * screenWidth, event.tfinger.y * screenHeight()) };
    }
    default:
        return std::nullopt;
    }
}

std::optional<UIKey> SDLInputTranslator::key(const SDL_Event& event)
{
    // Auto-repeat is ignored, so holding the key gives one press.
    if (event.type != SDL_KEYDOWN || event.key.repeat)
        return std::nullopt;
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
        return UIKey::Back;
    case SDLK_LEFT:
        return UIKey::Previous;
    case SDLK_RIGHT:
        return UIKey::Next;
    default:
        return std::nullopt;
    }
}

bool SDLInputTranslator::isQuit(const SDL_Event& event)
{
    // KMOD_CTRL covers the left and right Ctrl keys, and other modifiers may be held as well.
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL);
}

std::optional<BackendWheel> SDLInputTranslator::wheel(const SDL_Event& event) const
{
    if (event.type != SDL_MOUSEWHEEL || event.wheel.which == SDL_TOUCH_MOUSEID)
        return std::nullopt;
    // A flipped wheel reports its amounts with the opposite sign, and this undoes it. The
    // horizontal amount is then negated while the vertical one keeps its sign: half a notch up
    // gives deltaY 20, half a notch to the right gives deltaX -20.
    CGFloat flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    return BackendWheel { pointFromWindow(event.wheel.mouseX, event.wheel.mouseY), -event.wheel.preciseX * flip * pointsPerWheelNotch,
        event.wheel.preciseY * flip * pointsPerWheelNotch };
}
