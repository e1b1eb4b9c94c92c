/*
 * Owns the SDL window, its renderer and one texture that holds the complete last picture. create()
 * fixes the scale first, derives the pixel size from it and makes the three objects in order, each
 * needing the one before. After that present() copies only the changed pixels into the texture,
 * and both it and presentAgain() draw the whole texture, so the window can be restored without the
 * application drawing again.
 */
#include "Platform/Backends/SDLWindow.h"

#include "Platform/Backends/DisplayDensity.h"

#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/UIKit/UIScreen.h"

#include <SDL2/SDL.h>
#include <cmath>

namespace {

constexpr int screenWidth = 320;
// Room for the title bar the desktop adds around the window.
constexpr int decorationHeight = 40;

int screenHeight()
{
    return static_cast<int>(UIScreen::mainScreen().bounds().size.height);
}

} // namespace

float SDLWindow::scaleFitting(int usableWidth, int usableHeight)
{
    // For a screen 480 points high and a usable area of 1920 by 1040, scale 3 needs 1440 + 40 in
    // height and fails, while 2 needs 1000 and is chosen. Scale 1 is returned untested, even when
    // it does not fit.
    for (int scale = largestScale; scale > 1; --scale) {
        if (screenWidth * scale <= usableWidth && screenHeight() * scale + decorationHeight <= usableHeight)
            return static_cast<float>(scale);
    }
    return 1;
}

int SDLWindow::pixelsFor(int points, float scale)
{
    // 320 points at scale 1.33 are 425.6 pixels and become 426.
    return static_cast<int>(std::ceil(static_cast<double>(points) * static_cast<double>(scale)));
}

std::optional<float> SDLWindow::reportedDensity()
{
    float diagonal = 0;
    float horizontal = 0;
    float vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0)
        return std::nullopt;
    // Only the horizontal figure is used, in keeping with the calibration, which measures a width.
    return DisplayDensity::plausibleReported(horizontal);
}

NSResult<std::unique_ptr<SDLWindow>> SDLWindow::create(std::optional<float> requestedScale)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return NSResult<std::unique_ptr<SDLWindow>>::failure(SDL_GetError());
    // Fingers are touches of their own; the mouse events SDL would copy from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // From here each return on failure runs the destructor, which frees whatever was made and
    // balances SDL_InitSubSystem. The return above comes before the object exists, so nothing is
    // released for a start that failed.
    std::unique_ptr<SDLWindow> window(new SDLWindow);
    if (requestedScale)
        window->m_scale = *requestedScale;
    else {
        // When the usable area is unknown, m_scale keeps defaultScale.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
            window->m_scale = scaleFitting(usable.w, usable.h);
    }
    window->m_pixelWidth = pixelsFor(screenWidth, window->m_scale);
    window->m_pixelHeight = pixelsFor(screenHeight(), window->m_scale);

    window->m_window = SDL_CreateWindow("Kestrova", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        window->m_pixelWidth, window->m_pixelHeight, SDL_WINDOW_SHOWN);
    if (window->m_window)
        window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (window->m_renderer) {
        window->m_texture = SDL_CreateTexture(window->m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
            window->m_pixelWidth, window->m_pixelHeight);
    }
    // Each step is skipped when the one before failed, so a missing texture stands for any of the
    // three failures.
    if (!window->m_texture)
        return NSResult<std::unique_ptr<SDLWindow>>::failure(SDL_GetError());
    // The texture's pixels replace what is there; their alpha is not blended with the renderer's
    // contents.
    SDL_SetTextureBlendMode(window->m_texture, SDL_BLENDMODE_NONE);
    return window;
}

SDLWindow::~SDLWindow()
{
    // The order is the reverse of creation, and each test allows for a window that was only partly
    // made.
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SDLWindow::windowID() const
{
    return SDL_GetWindowID(m_window);
}

void SDLWindow::present(const uint8_t* pixels, int stride, const SDL_Rect& changed)
{
    SDL_Rect area;
    SDL_Rect whole { 0, 0, m_pixelWidth, m_pixelHeight };
    // Clipping keeps both the read from the surface and the write to the texture within bounds.
    // The source starts at the clipped corner: with a stride of 2560, area (10, 5) begins at byte
    // 5 * 2560 + 10 * 4 = 12840.
    if (SDL_IntersectRect(&changed, &whole, &area)) {
        // Cairo keeps ARGB32 as native-endian 32-bit words, which is SDL's ARGB8888.
        const uint8_t* first = pixels + static_cast<ptrdiff_t>(area.y) * stride + static_cast<ptrdiff_t>(area.x) * 4;
        SDL_UpdateTexture(m_texture, &area, first, stride);
    }
    presentAgain();
}

void SDLWindow::presentAgain()
{
    // The whole texture is drawn each time because SDL does not promise that the back buffer
    // survives a present.
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void SDLWindow::setIcon(const CGImage& image)
{
    int width = static_cast<int>(image.width());
    int height = static_cast<int>(image.height());
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    for (int y = 0; y < height; ++y) {
        // Rows are found by the surface's pitch, which may be larger than width * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + static_cast<ptrdiff_t>(y) * icon->pitch);
        for (int x = 0; x < width; ++x) {
            CGPixel pixel = image.pixelAt(static_cast<size_t>(x), static_cast<size_t>(y));
            // Alpha goes in the top byte and blue in the lowest: alpha 255, red 16, green 32 and
            // blue 48 give 0xFF102030.
            row[x] = static_cast<uint32_t>(pixel.alpha) << 24 | static_cast<uint32_t>(pixel.red) << 16 | static_cast<uint32_t>(pixel.green) << 8 | pixel.blue;
        }
    }
    SDL_SetWindowIcon(m_window, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}
