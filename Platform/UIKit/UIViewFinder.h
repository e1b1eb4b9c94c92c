#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <optional>
#include <string>

class UIView;

// Finds the view that shows a text: a label's text, a button's title, a bar button's title or
// accessibility label, a navigation bar's title, a section header's title, or any view's
// accessibility label. The script driver, the keys and the tests all ask this one question.
class UIViewFinder {
public:
    enum class Visibility : bool {
        // Only a view the person can see: neither it nor a superview is hidden or transparent,
        // and some of it lies inside every clipping superview.
        Visible,
        // Also a view hidden or transparent itself or by a superview.
        EvenIfHidden,
    };

    struct Found {
        UIView* view { nullptr };
        // The centre of the part of it that is shown, in window points.
        CGPoint center;
    };

    // The front-most such view under `root` (itself included).
    static std::optional<Found> viewShowing(const UIView& root, const std::string& text, Visibility = Visibility::Visible);
    static bool shows(const UIView&, const std::string& text);
};
