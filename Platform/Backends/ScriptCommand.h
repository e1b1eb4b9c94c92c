#pragma once

#include "Platform/Backends/BackendKeys.h"
#include "Platform/CoreGraphics/CGGeometry.h"

#include <string>

// One line of a driver script, already checked.
enum class ScriptCommandKind {
    Tap,
    TapText,
    Key,
    Drag,
    Down,
    Move,
    Up,
    Wait,
    Screenshot,
    Tree,
    Stack,
    Terminate,
};

struct ScriptCommand {
    static constexpr double defaultDragSeconds = 0.3;
    static constexpr unsigned defaultDragSteps = 10;
    // Far more than any gesture needs; a mistyped count must not keep the run busy for hours.
    static constexpr unsigned maximumDragSteps = 10000;

    ScriptCommandKind kind { ScriptCommandKind::Tree };
    CGPoint point;
    CGPoint endPoint; // drag only
    double seconds { 0 }; // wait and drag
    unsigned steps { 0 }; // drag only
    std::string text; // tap "TEXT" and screenshot PATH
    UIKey key { UIKey::Back }; // key only
};
