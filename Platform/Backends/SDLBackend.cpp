/*
 * Drives the application from SDL's event queue through the main run loop. While run() is active
 * the run loop calls back into waitForEvents(), which blocks in SDL, then passes what it received
 * to handle(), where events become touches, wheel turns and key presses for the key window.
 * Drawing goes the other way: windowDidDisplay() turns a dirty rectangle in points into pixels and
 * presents that part of the window's surface. Both directions depend on m_application, which is
 * set only for the length of run().
 */
#include "Platform/Backends/SDLBackend.h"

#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/ScriptJSON.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSSystemClock.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIKeyPress.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <iostream>

namespace {

constexpr const char* desktopIconName = "app_icon_256.png";

} // namespace

NSResult<std::unique_ptr<SDLBackend>> SDLBackend::create(const BackendOptions& options)
{
    // The window is made to the screen's size.
    UIScreen::mainScreen().setHeight(options.screenHeight());
    UIScreen::mainScreen().setDrawsStatusBar(true);
    auto window = SDLWindow::create(options.scale());
    if (!window)
        return NSResult<std::unique_ptr<SDLBackend>>::failure(window.error());
    // This has to follow SDLWindow::create(), because reportedDensity() can ask the display only
    // while SDL's video subsystem is running.
    auto density = DisplayDensity::inForce(options.ppi(), DisplayDensity::savedCalibration(), SDLWindow::reportedDensity());
    return std::unique_ptr<SDLBackend>(new SDLBackend(std::move(*window), density.ppi));
}

SDLBackend::SDLBackend(std::unique_ptr<SDLWindow> window, std::optional<float> pixelsPerInch)
    : m_window(std::move(window))
    , m_pixelsPerInch(pixelsPerInch)
{
    // The window was created with its pixel size as its SDL size, so mouse positions are divided
    // by these same figures.
    m_input.setWindowSize(m_window->pixelWidth(), m_window->pixelHeight());
    NSRunLoop::mainRunLoop().reset(makeRef<NSSystemClock>());
}

SDLBackend::~SDLBackend()
{
    // The main run loop outlives this object and must not keep a pointer to it.
    NSRunLoop::mainRunLoop().setEventSource(nullptr);
}

int SDLBackend::run(UIApplication& application)
{
    m_application = &application;
    if (RefPtr icon = UIImage::imageNamed(desktopIconName))
        m_window->setIcon(icon->cgImage());
    // The address goes to the opener and, as in a headless run, to standard output.
    application.setOpenURLHook([](const std::string& address) {
        std::cout << ScriptJSON::line(ScriptJSON::event("openURL", "url", address)) << std::endl;
    });
    NSRunLoop& runLoop = NSRunLoop::mainRunLoop();
    runLoop.setEventSource(this);
    runLoop.run();
    // The event source is detached before terminate(), while the URL hook stays until afterwards,
    // so an address opened during termination is still printed.
    runLoop.setEventSource(nullptr);
    application.terminate();
    application.setOpenURLHook(nullptr);
    m_application = nullptr;
    return 0;
}

void SDLBackend::windowDidDisplay(CGRect dirty)
{
    UIWindow* window = m_application ? m_application->keyWindow() : nullptr;
    if (!window)
        return;
    CGContext& surface = window->surface();
    float scale = m_window->scale();
    // The edges are rounded outwards so that partly covered pixels are included: at scale 2, x
    // 10.3 with width 5 spans 20.6 to 30.6 and becomes pixels 20 up to 31.
    int left = static_cast<int>(std::floor(dirty.origin.x * scale));
    int top = static_cast<int>(std::floor(dirty.origin.y * scale));
    int right = static_cast<int>(std::ceil((dirty.origin.x + dirty.size.width) * scale));
    int bottom = static_cast<int>(std::ceil((dirty.origin.y + dirty.size.height) * scale));
    // present() reads the surface with the window's dimensions, so a surface of another size is
    // not shown.
    if (static_cast<int>(surface.widthInPixels()) != m_window->pixelWidth() || static_cast<int>(surface.heightInPixels()) != m_window->pixelHeight())
        return;
    m_window->present(surface.data(), static_cast<int>(surface.bytesPerRow()), SDL_Rect { left, top, right - left, bottom - top });
}

void SDLBackend::waitForEvents(std::optional<double> timeout)
{
    // Input that came while a key held its button down follows once the key is up, in order.
    if (!m_heldBack.empty() && !UIKeyPress::isUnderWay()) {
        // The key state is tested again on each turn, since a replayed event may itself start a
        // key press; what remains then stays queued.
        while (!m_heldBack.empty() && !UIKeyPress::isUnderWay()) {
            SDL_Event next = m_heldBack.front();
            m_heldBack.pop_front();
            if (!handle(next)) {
                NSRunLoop::mainRunLoop().stop();
                return;
            }
        }
        // Returning without waiting gives the run loop a turn to act on the replayed input before
        // it sleeps again.
        return;
    }
    // No timeout means sleeping until an event comes, and zero or less means only looking. A
    // positive wait is rounded up to whole milliseconds: 0.0004 seconds becomes 1, where 0 would
    // make the loop spin until the timer was due.
    SDL_Event event;
    bool received = false;
    if (!timeout)
        received = SDL_WaitEvent(&event);
    else if (*timeout > 0)
        received = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(*timeout * 1000)));
    else
        received = SDL_PollEvent(&event);
    // The whole queue is emptied in one call. While a key press is under way even a request to
    // close is held back, which keeps the order of arrival.
    while (received) {
        if (UIKeyPress::isUnderWay())
            m_heldBack.push_back(event);
        else if (!handle(event)) {
            NSRunLoop::mainRunLoop().stop();
            return;
        }
        received = SDL_PollEvent(&event);
    }
}

bool SDLBackend::handle(const SDL_Event& event)
{
    // Ending is tested before the key window is looked up, so the program can be closed when there
    // is none.
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) || SDLInputTranslator::isQuit(event))
        return false;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        m_window->presentAgain();

    UIWindow* window = m_application ? m_application->keyWindow() : nullptr;
    if (!window)
        return true;
    double now = NSRunLoop::mainRunLoop().now();
    if (auto touch = m_input.touch(event)) {
        window->sendTouch(touch->identifier, touch->phase, touch->point, now);
    } else if (auto wheel = m_input.wheel(event))
        window->sendScrollWheel(wheel->point, wheel->deltaX, wheel->deltaY);
    else if (auto key = SDLInputTranslator::key(event))
        m_application->pressKey(*key);
    return true;
}
