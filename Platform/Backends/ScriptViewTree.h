#pragma once

#include "Platform/Backends/ScriptJSON.h"

#include <optional>
#include <string>

class UIView;

// The script driver's view of the window: the `tree` line and the views `tap "TEXT"` finds.
class ScriptViewTree {
public:
    // One node: class, frame, windowFrame, alpha, hidden, interactive, what the class shows, subviews.
    static ScriptJSON::Value describe(const UIView&);

    // The centre of the visible part of the front-most visible view whose text, title or
    // accessibility label is `text`, in window points.
    static std::optional<CGPoint> centerOfViewShowing(const UIView& root, const std::string& text);
};
