#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <functional>
#include <string>
#include <vector>

class UIWindow;

// What a backend asks of the layers above UIKit, which it cannot reach itself: whoever knows the
// answer registers a function here.
class UIBackendHooks {
public:
    // The class names of the application's screen stack from the root to the top (the script
    // driver's `stack` command). The screen stack registers it; without one the stack is empty.
    using ScreenStackDescriber = std::function<std::vector<std::string>()>;
    static void setScreenStackDescriber(ScreenStackDescriber);
    static std::vector<std::string> screenStackClassNames();
};
