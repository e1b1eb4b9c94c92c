/*
 * Carries out a script's commands on a ScriptHost, which stands for the clock, the touches and the
 * screen. run reads a line, has ScriptParser check it and passes the command to perform, which
 * turns it into host calls and returns a reason when it cannot. Touches go through touch, whose
 * record of whether one is down lets perform refuse a command that does not fit. finish sends the
 * termination notice at most once and ends the loop.
 */
#include "Platform/Backends/ScriptDriver.h"

#include "Platform/Backends/ScriptHost.h"
#include "Platform/Backends/ScriptJSON.h"
#include "Platform/Backends/ScriptParser.h"
#include "Platform/UIKit/UIKeyPress.h"

#include <istream>
#include <ostream>

ScriptDriver::ScriptDriver(ScriptHost& host, std::ostream& output, std::ostream& errors)
    : m_host(host)
    , m_output(output)
    , m_errors(errors)
{
}

int ScriptDriver::run(std::istream& script)
{
    std::string line;
    for (unsigned number = 1; !m_terminated && std::getline(script, line); ++number) {
        auto command = ScriptParser::parseLine(line);
        // The parser's failure has to be ruled out before the optional inside is looked at. A line
        // such as "# note" is a success without a command, and still counts in the line number.
        NSResult<void> done = !command ? NSResult<void>::failure(command.error()) : *command ? perform(**command) : NSResult<void>::success();
        if (!done) {
            m_output.flush();
            m_errors << "error: line " << number << ": " << done.error() << std::endl;
            return scriptErrorStatus;
        }
    }
    finish();
    return 0;
}

// Reached from the terminate command and again when run leaves its loop, so the flag makes the
// second call do nothing.
void ScriptDriver::finish()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_host.terminate();
    m_output.flush();
}

void ScriptDriver::touch(UITouchPhase phase, CGPoint point)
{
    // A new number for each touch that begins, from 1 up; its moves and its end carry the same
    // one.
    if (phase == UITouchPhase::Began)
        ++m_lastTouchIdentifier;
    m_touchIsDown = phase == UITouchPhase::Began || phase == UITouchPhase::Moved;
    m_host.sendTouch({ m_lastTouchIdentifier, phase, point });
}

NSResult<void> ScriptDriver::perform(const ScriptCommand& command)
{
    // Checked before the host is called, so a refused command leaves the application as it was.
    bool startsATouch = command.kind == ScriptCommandKind::Tap || command.kind == ScriptCommandKind::TapText || command.kind == ScriptCommandKind::Key
        || command.kind == ScriptCommandKind::Drag || command.kind == ScriptCommandKind::Down;
    bool needsATouch = command.kind == ScriptCommandKind::Move || command.kind == ScriptCommandKind::Up;
    if (startsATouch && m_touchIsDown)
        return NSResult<void>::failure("a touch is already down (\"up X Y\" ends it)");
    if (needsATouch && !m_touchIsDown)
        return NSResult<void>::failure("no touch is down (\"down X Y\" starts one)");

    switch (command.kind) {
    case ScriptCommandKind::TapText:
    case ScriptCommandKind::Tap: {
        CGPoint point = command.point;
        if (command.kind == ScriptCommandKind::TapText) {
            auto center = m_host.centerOfViewShowing(command.text);
            if (!center)
                return NSResult<void>::failure("no visible view shows \"" + command.text + "\"");
            point = *center;
        }
        touch(UITouchPhase::Began, point);
        m_host.advance(tapSeconds);
        touch(UITouchPhase::Ended, point);
        return NSResult<void>::success();
    }
    case ScriptCommandKind::Key:
        // A key whose buttons the screen does not have does nothing, as at the keyboard.
        if (m_host.pressKey(command.key)) {
            // Time moves on until the press is over, so the next command does not meet a key still
            // held.
            do
                m_host.advance(UIKeyPress::holdSeconds);
            while (m_host.isPressingKey());
        }
        return NSResult<void>::success();
    case ScriptCommandKind::Drag: {
        touch(UITouchPhase::Began, command.point);
        for (unsigned step = 1; step <= command.steps; ++step) {
            // From (0, 0) to (100, 50) in 0.3 s and 10 steps, each step waits 0.03 s and the first
            // move goes to (10, 5). The fraction comes from the step number, so the last one is
            // exactly 1, with no rounding summed up on the way.
            m_host.advance(command.seconds / command.steps);
            CGFloat fraction = static_cast<CGFloat>(step) / static_cast<CGFloat>(command.steps);
            touch(UITouchPhase::Moved,
                CGPointMake(command.point.x + (command.endPoint.x - command.point.x) * fraction,
                    command.point.y + (command.endPoint.y - command.point.y) * fraction));
        }
        touch(UITouchPhase::Ended, command.endPoint);
        return NSResult<void>::success();
    }
    case ScriptCommandKind::Down:
        touch(UITouchPhase::Began, command.point);
        return NSResult<void>::success();
    case ScriptCommandKind::Move:
        touch(UITouchPhase::Moved, command.point);
        return NSResult<void>::success();
    case ScriptCommandKind::Up:
        touch(UITouchPhase::Ended, command.point);
        return NSResult<void>::success();
    case ScriptCommandKind::Wait:
        m_host.advance(command.seconds);
        return NSResult<void>::success();
    case ScriptCommandKind::Screenshot:
        return m_host.writeScreenshot(command.text);
    case ScriptCommandKind::Tree:
        m_output << m_host.viewTreeJSON() << std::endl;
        return NSResult<void>::success();
    case ScriptCommandKind::Stack:
        m_output << ScriptJSON::line(ScriptJSON::Value(m_host.screenStackClassNames())) << std::endl;
        return NSResult<void>::success();
    case ScriptCommandKind::Terminate:
        finish();
        return NSResult<void>::success();
    }
    return NSResult<void>::success();
}
