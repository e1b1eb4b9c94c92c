#include "Platform/Backends/SDLDisplayCheck.h"

#include <SDL2/SDL.h>
#include <cstdarg>
#include <cstdlib>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

const char* valueOf(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : nullptr;
}

// Asked of the display servers' own client libraries rather than of SDL: a failed SDL start
// leaves its desktop-bus connection behind, and a display that does not answer costs nothing here.
bool x11Answers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

void quietly(const char*, va_list)
{
}

bool waylandAnswers()
{
    // Its complaint would be a second line beside ours.
    wl_log_set_handler_client(quietly);
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

} // namespace

NSResult<void> SDLDisplayCheck::findDisplay()
{
    // A driver chosen by name is taken as it is: a person or a test asked for it.
    if (valueOf("SDL_VIDEODRIVER"))
        return NSResult<void>::success();
    const char* x11 = valueOf("DISPLAY");
    const char* wayland = valueOf("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        return NSResult<void>::failure("neither DISPLAY nor WAYLAND_DISPLAY is set");
    bool x11Usable = x11 && x11Answers();
    bool waylandUsable = wayland && waylandAnswers();
    if (!x11Usable && !waylandUsable) {
        std::string named = x11 ? std::string("DISPLAY=") + x11 : std::string();
        if (wayland)
            named += (named.empty() ? "WAYLAND_DISPLAY=" : " nor at WAYLAND_DISPLAY=") + std::string(wayland);
        return NSResult<void>::failure("nothing answers at " + named);
    }
    // Only drivers whose displays answer, in SDL's own order, so that SDL never settles on the
    // driver that draws nowhere.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11Usable && waylandUsable ? "x11,wayland" : x11Usable ? "x11" : "wayland");
    return NSResult<void>::success();
}
