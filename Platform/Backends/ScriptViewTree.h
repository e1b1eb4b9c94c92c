#pragma once

#include "Platform/Backends/ScriptJSON.h"

#include <optional>
#include <string>

class UIView;

// The script driver's view of the window: the `tree` line.
class ScriptViewTree {
public:
    // One node: class, frame, windowFrame, alpha, hidden, interactive, what the class shows, subviews.
    static ScriptJSON::Value describe(const UIView&);
};
