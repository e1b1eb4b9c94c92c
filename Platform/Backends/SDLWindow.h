#pragma once

#include "Platform/Foundation/NSResult.h"

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The desktop window that shows the screen: a streaming texture fed with the window surface's
// ARGB32 bytes, shown at the display's vertical blank.
class CGImage;

class SDLWindow {
public:
    static constexpr float defaultScale = 2;
    static constexpr int largestScale = 8;

    // SDL's reason when no window can be opened.
    static NSResult<std::unique_ptr<SDLWindow>> create(std::optional<float> requestedScale);
    ~SDLWindow();

    // The largest whole number of pixels per point whose window fits the display's usable area
    // (at least 1): whole pixels keep the eye chart's letters on the pixel grid.
    static float scaleFitting(int usableWidth, int usableHeight);
    // The pixels across `points` at `scale`, rounded up as the window's surface rounds them.
    static int pixelsFor(int points, float scale);
    // The first display's density, when the video subsystem is running and the figure is plausible.
    static std::optional<float> reportedDensity();

    float scale() const { return m_scale; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    uint32_t windowID() const;
    SDL_Window* window() const { return m_window; }

    // Takes the given area (in pixels) of a surface as large as the window and shows the whole.
    void present(const uint8_t* pixels, int stride, const SDL_Rect& changed);
    // Shows the last picture again, after the desktop lost the window's contents.
    void presentAgain();
    // The picture the desktop shows for the window (title bar, task switcher).
    void setIcon(const CGImage&);

private:
    SDLWindow() = default;

    SDL_Window* m_window { nullptr };
    SDL_Renderer* m_renderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    float m_scale { defaultScale };
    int m_pixelWidth { 0 };
    int m_pixelHeight { 0 };
};
