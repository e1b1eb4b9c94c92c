#pragma once

#include <optional>
#include <string>
#include <vector>

// The keys that stand for buttons of the visible screen. A key acts by pressing the button
// itself, so a screen behaves as it does under a finger.
enum class BackendKey {
    Back, // Escape, Backspace
    Previous, // Left
    Next, // Right
};

class BackendKeys {
public:
    // What the buttons a key presses show (title or accessibility label) in the person's
    // language, most preferred first.
    static std::vector<std::string> buttonTitles(BackendKey);
    // The key a script names: escape, backspace, left or right.
    static std::optional<BackendKey> named(const std::string&);
};
