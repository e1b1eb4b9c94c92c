#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <memory>
#include <optional>

class UIApplication;

// What the application needs from the place it runs in: a desktop window or the headless
// script driver. The Backends layer implements it and installs its factory.
class UIBackend {
public:
    virtual ~UIBackend() = default;

    // Pixels per point of the window's surface.
    virtual float scale() const = 0;
    // Device pixels per point as the surface is shown.
    virtual float nativeScale() const { return scale(); }
    // The display's device pixels per inch, when known.
    virtual std::optional<float> pixelsPerInch() const { return std::nullopt; }
    // Runs until the application ends and returns the process's exit status. The backend sends
    // the termination notice (UIApplication::terminate) when the user closes the window, after
    // the script's `terminate` and at its end.
    virtual int run(UIApplication&) = 0;
    // The key window has drawn new pixels in `dirty` (points).
    virtual void windowDidDisplay(CGRect dirty) = 0;
};

// Reads the command line. On a bad command line it prints why and returns null with the exit
// status in `status`.
using UIBackendFactory = std::unique_ptr<UIBackend> (*)(int argc, char** argv, int& status);
void UIBackendSetFactory(UIBackendFactory);
UIBackendFactory UIBackendGetFactory();
