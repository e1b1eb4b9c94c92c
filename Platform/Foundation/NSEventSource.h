#pragma once

#include <optional>

// What a backend gives the run loop: a way to wait for input and hand it to the application.
class NSEventSource {
public:
    virtual ~NSEventSource() = default;

    // Waits until input arrives or `timeout` seconds have passed (no timeout: until input arrives),
    // then dispatches whatever input has arrived. May return early; the run loop simply asks again.
    virtual void waitForEvents(std::optional<double> timeout) = 0;
};
