/*
 * Keeps one describer function for the whole process, made empty on first use; registering
 * replaces the previous one, and asking without one gives an empty list.
 */
#include "Platform/UIKit/UIBackendHooks.h"

namespace {

UIBackendHooks::ScreenStackDescriber& screenStackDescriber()
{
    static UIBackendHooks::ScreenStackDescriber describer;
    return describer;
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
