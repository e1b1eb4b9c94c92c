#pragma once

#include "Platform/Backends/BackendInput.h"
#include "Platform/Foundation/NSResult.h"
#include "Platform/UIKit/UIKey.h"

#include <optional>
#include <string>
#include <vector>

// What the script driver drives: the headless application on its manual clock.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Moves the manual clock on, serving everything that falls due in time order.
    virtual void advance(double seconds) = 0;
    virtual void sendTouch(const BackendTouch&) = 0;
    // Starts the key's press (UIKeyPress); false when it presses nothing.
    virtual bool pressKey(UIKey) = 0;
    virtual bool isPressingKey() = 0;
    // The centre, in the window, of the front-most visible view whose text, title or
    // accessibility label is the given text.
    virtual std::optional<CGPoint> centerOfViewShowing(const std::string& text) = 0;
    virtual NSResult<void> writeScreenshot(const std::string& path) = 0;
    // One line of JSON, without the line end.
    virtual std::string viewTreeJSON() = 0;
    virtual std::vector<std::string> screenStackClassNames() = 0;
    // Sends the termination notice.
    virtual void terminate() = 0;
};
