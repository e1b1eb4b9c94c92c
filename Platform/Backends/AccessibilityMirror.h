#pragma once

#include "Platform/Backends/ScriptJSON.h"
#include "Platform/CoreGraphics/CGGeometry.h"

#include <optional>
#include <string>
#include <vector>

class UIView;

// What a screen reader can find on the screen, where the screen itself is only a picture (a
// browser's canvas): the buttons, texts and titles of the visible views, in the order the views
// are drawn, each with its place in window points. Views hidden, transparent, scrolled or clipped
// out of sight, or hidden from screen readers are left out with everything inside them.
class AccessibilityMirror {
public:
    enum class Role { Button, Text, Heading };

    struct Element {
        Role role { Role::Text };
        // 1 for a screen's title, 2 for the title of a part of it (a list's section).
        int headingLevel { 0 };
        std::string label;
        CGRect frame;
        bool enabled { true };
    };

    static std::vector<Element> describe(const UIView& window);
    // [{"role": "button", "label": "Home", "frame": [x, y, w, h], "enabled": true}, ...]; a
    // heading also has its "level". A press of a button is a tap in the middle of its frame.
    static ScriptJSON::Value json(const std::vector<Element>&);
};
