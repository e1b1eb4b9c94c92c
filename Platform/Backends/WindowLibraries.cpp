/*
 * Stands between the backends and the SDL and Wayland client libraries by defining functions of
 * the same names. A call lands in a definition made by KESTROVA_WINDOW_FUNCTION, which on its
 * first run has WindowLibraries::function open the library and find the real function, keeps the
 * pointer and passes the arguments on. Opening needs no call of its own beforehand, since the
 * first function used from a library brings it in. A failed lookup ends the program, so the
 * backends have no missing library to deal with.
 */
#include "Platform/Backends/WindowLibraries.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <wayland-client.h>

void* WindowLibraries::function(const char* soname, const char* name)
{
    // Opening a library again returns the one already loaded, so asking once for each function
    // costs little. RTLD_NOW makes an unresolved function show here and not in the middle of a
    // later call. The handle is not closed, which keeps the pointers handed out valid.
    void* library = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
    // Searched through the library's handle: a search of the whole program could find the function
    // of the same name defined below, which would then call itself.
    void* found = library ? dlsym(library, name) : nullptr;
    // One test covers both failures, because dlerror describes the latest one, be it the library
    // or the function.
    if (!found) {
        std::fprintf(stderr, "kestrova: cannot open a window: %s\n", dlerror());
        // Callers use the pointer unchecked, so this must not return null.
        std::exit(1);
    }
    return found;
}

namespace {

constexpr const char* sdl = "libSDL2-2.0.so.0";
constexpr const char* wayland = "libwayland-client.so.0";

} // namespace

// Each function looks its library's own up once and hands the call on; the compiler checks each
// against the library's header.
#define KESTROVA_WINDOW_FUNCTION(library, result, name, parameters, arguments)                            \
    extern "C" result name parameters                                                                    \
    {                                                                                                    \
        static auto* const real = reinterpret_cast<decltype(&name)>(WindowLibraries::function(library, #name)); \
        return real arguments;                                                                           \
    }

// The parameters repeat the header's, and the arguments repeat their names in the same order. The
// first SDL_PollEvent, for example, looks that name up in libSDL2-2.0.so.0, and later ones go
// straight to the stored pointer; the language runs the static's initialisation once even when
// threads arrive together. A function newly called by a backend needs a line of its own here.
KESTROVA_WINDOW_FUNCTION(sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
KESTROVA_WINDOW_FUNCTION(sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
KESTROVA_WINDOW_FUNCTION(sdl, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
KESTROVA_WINDOW_FUNCTION(sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi), (displayIndex, ddpi, hdpi, vdpi))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
KESTROVA_WINDOW_FUNCTION(sdl, const char*, SDL_GetError, (void), ())
KESTROVA_WINDOW_FUNCTION(sdl, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
KESTROVA_WINDOW_FUNCTION(sdl, SDL_bool, SDL_IntersectRect, (const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result), (a, b, result))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination), (renderer, texture, source, destination))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_RenderDrawRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
KESTROVA_WINDOW_FUNCTION(sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode mode), (texture, mode))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon))
KESTROVA_WINDOW_FUNCTION(sdl, void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_WaitEvent, (SDL_Event * event), (event))
KESTROVA_WINDOW_FUNCTION(sdl, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))

KESTROVA_WINDOW_FUNCTION(wayland, wl_display*, wl_display_connect, (const char* name), (name))
KESTROVA_WINDOW_FUNCTION(wayland, void, wl_display_disconnect, (wl_display * display), (display))
KESTROVA_WINDOW_FUNCTION(wayland, void, wl_log_set_handler_client, (wl_log_func_t handler), (handler))
