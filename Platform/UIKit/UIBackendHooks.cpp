#include "Platform/UIKit/UIBackendHooks.h"

namespace {

UIBackendHooks::ScreenStackDescriber& screenStackDescriber()
{
    static UIBackendHooks::ScreenStackDescriber describer;
    return describer;
}

UIBackendHooks::ScrollWheelHandler& scrollWheelHandler()
{
    static UIBackendHooks::ScrollWheelHandler handler;
    return handler;
}

} // namespace

void UIBackendHooks::setScreenStackDescriber(ScreenStackDescriber describer)
{
    screenStackDescriber() = std::move(describer);
}

std::vector<std::string> UIBackendHooks::screenStackClassNames()
{
    if (!screenStackDescriber())
        return {};
    return screenStackDescriber()();
}

void UIBackendHooks::setScrollWheelHandler(ScrollWheelHandler handler)
{
    scrollWheelHandler() = std::move(handler);
}

void UIBackendHooks::sendScrollWheel(UIWindow& window, CGPoint point, CGFloat deltaX, CGFloat deltaY)
{
    if (scrollWheelHandler())
        scrollWheelHandler()(window, point, deltaX, deltaY);
}
