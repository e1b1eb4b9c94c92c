#pragma once

#include <cstdint>

// The keys that stand for buttons of the visible screen. Which buttons they press is the
// application's to say (UIApplication::setButtonTitlesForKey).
enum class UIKey : uint8_t {
    Back, // Escape, Backspace
    Previous, // Left
    Next, // Right
};
