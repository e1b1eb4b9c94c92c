/*
 * Measures the display's density by letting a drawn card be resized to match a real one. The loop
 * in run() redraws the card and the title, waits for one event, turns it into a wanted width and
 * clamps that before the next redraw. The width in whole pixels is the only measurement kept, and
 * DisplayDensity converts between it and pixels per inch at the start, in the title and on
 * acceptance.
 */
#include "Platform/Backends/SDLCalibration.h"

#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/SDLWindow.h"
#include "Platform/Foundation/NSString.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr int margin = 40;
constexpr float guessedPPI = 96;

int cardHeight(int width)
{
    return static_cast<int>(std::lround(static_cast<float>(width) * DisplayDensity::cardHeightMillimetres / DisplayDensity::cardWidthMillimetres));
}

void draw(SDL_Renderer* renderer, int width)
{
    SDL_SetRenderDrawColor(renderer, 235, 235, 235, 255);
    SDL_RenderClear(renderer);
    // The left and top edges stay at the margin, so the right edge lies at margin plus width; the
    // mouse handling in run() relies on this.
    SDL_Rect card { margin, margin, width, cardHeight(width) };
    SDL_SetRenderDrawColor(renderer, 97, 139, 41, 255);
    SDL_RenderFillRect(renderer, &card);
    // A one-pixel white line inside the edge shows exactly where the card's edge must fall.
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    // For a card 300 pixels wide at x 40, which covers 40 to 339, the line's rectangle starts at
    // 41, is 298 wide and ends at 338.
    SDL_Rect edge { card.x + 1, card.y + 1, card.w - 2, card.h - 2 };
    SDL_RenderDrawRect(renderer, &edge);
    SDL_RenderPresent(renderer);
}

} // namespace

std::string SDLCalibration::title(int cardWidthInPixels)
{
    return NSString::stringWithFormat("Kestrova: match a bank card's width (arrows, Shift, drag; Enter accepts): %.1f ppi",
        static_cast<double>(DisplayDensity::ppiForCardWidth(static_cast<float>(cardWidthInPixels))));
}

NSResult<std::optional<float>> SDLCalibration::run(std::optional<float> startingPPI)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return NSResult<std::optional<float>>::failure(SDL_GetError());
    // These values serve when SDL cannot report the usable area. They give a window of 1260 by 740
    // and a card at most 1180 pixels wide.
    SDL_Rect usable { 0, 0, 1280, 800 };
    SDL_GetDisplayUsableBounds(0, &usable);
    int windowWidth = std::max(200, std::min(usable.w - 20, 1600));
    int windowHeight = std::max(150, std::min(usable.h - 60, 1000));
    int maximumWidth = windowWidth - 2 * margin;
    // std::clamp requires this to be no greater than maximumWidth, which is 120 in the narrowest
    // window of 200.
    int minimumWidth = static_cast<int>(DisplayDensity::cardWidthInPixels(DisplayDensity::minimumPPI));

    SDL_Window* window = SDL_CreateWindow("Kestrova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        // The message is copied first because the clean-up calls below may replace SDL's error
        // text.
        std::string error = SDL_GetError();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return NSResult<std::optional<float>>::failure(error);
    }

    // A density given by the caller wins, then the one the display reports, then the guess. The
    // display can be asked here because video was started above.
    float start = startingPPI ? *startingPPI : SDLWindow::reportedDensity().value_or(guessedPPI);
    int width = std::clamp(static_cast<int>(std::lround(DisplayDensity::cardWidthInPixels(start))), minimumWidth, maximumWidth);
    std::optional<float> accepted;
    bool dragging = false;
    bool running = true;
    while (running) {
        SDL_SetWindowTitle(window, title(width).c_str());
        draw(renderer, width);
        SDL_Event event;
        if (!SDL_WaitEvent(&event))
            break;
        // Each input only proposes a width, so the single clamp after the switch bounds them all.
        int wanted = width;
        switch (event.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_KEYDOWN: {
            int step = (event.key.keysym.mod & KMOD_SHIFT) ? 10 : 1;
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_RIGHT || key == SDLK_UP)
                wanted += step;
            else if (key == SDLK_LEFT || key == SDLK_DOWN)
                wanted -= step;
            else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                // The result comes from the whole-pixel width on screen, so accepting at once may
                // differ slightly from startingPPI through rounding and clamping.
                accepted = DisplayDensity::ppiForCardWidth(static_cast<float>(width));
                running = false;
            } else if (key == SDLK_ESCAPE)
                running = false;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A left press anywhere moves the right edge to the pointer, not only a press on the
            // edge: at x 340 the width becomes 300. Later motion counts until a button is
            // released.
            dragging = event.button.button == SDL_BUTTON_LEFT;
            if (dragging)
                wanted = event.button.x - margin;
            break;
        case SDL_MOUSEMOTION:
            if (dragging)
                wanted = event.motion.x - margin;
            break;
        case SDL_MOUSEBUTTONUP:
            dragging = false;
            break;
        case SDL_MOUSEWHEEL:
            wanted += event.wheel.y;
            break;
        default:
            break;
        }
        width = std::clamp(wanted, minimumWidth, maximumWidth);
    }
    // The renderer belongs to the window and goes first; the video subsystem is released last.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return accepted;
}
