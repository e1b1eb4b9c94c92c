#pragma once

#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/SDLInputTranslator.h"
#include "Platform/Backends/SDLWindow.h"
#include "Platform/Foundation/NSEventSource.h"
#include "Platform/UIKit/UIBackend.h"

#include <deque>
#include <memory>
#include <string>

// Runs the application in a desktop window on the system clock. Between run loop turns it
// sleeps in SDL until input arrives or the next timer or frame is due, so an idle application
// draws nothing and uses no processor.
class SDLBackend final : public UIBackend, private NSEventSource {
public:
    // The reason when no window can be opened.
    static NSResult<std::unique_ptr<SDLBackend>> create(const BackendOptions&);
    ~SDLBackend() override;

    float scale() const override { return m_window->scale(); }
    std::optional<float> pixelsPerInch() const override { return m_pixelsPerInch; }
    int run(UIApplication&) override;
    void windowDidDisplay(CGRect dirty) override;

    // Hands one SDL event to the application; false when it asks the application to end.
    bool handle(const SDL_Event&);

private:
    SDLBackend(std::unique_ptr<SDLWindow>, std::optional<float> pixelsPerInch);
    void waitForEvents(std::optional<double> timeout) override;

    std::unique_ptr<SDLWindow> m_window;
    SDLInputTranslator m_input;
    std::deque<SDL_Event> m_heldBack;
    UIApplication* m_application { nullptr };
    std::optional<float> m_pixelsPerInch;
};
