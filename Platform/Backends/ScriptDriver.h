#pragma once

#include "Platform/Backends/BackendInput.h"
#include "Platform/Backends/ScriptCommand.h"
#include "Platform/Foundation/NSResult.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

class ScriptHost;

// Runs a script against the headless application, one line at a time as it is read, so that a
// program on the other end of a pipe can read each answer before it writes the next line.
class ScriptDriver {
public:
    static constexpr double tapSeconds = 0.1;
    static constexpr int scriptErrorStatus = 2;

    // Answers (tree and stack lines) go to `output`; errors to `errors`.
    ScriptDriver(ScriptHost&, std::ostream& output, std::ostream& errors);

    // Returns the exit status: 0 after `terminate` or at the end of the script (both send the
    // termination notice), 2 after a line it cannot read or carry out.
    int run(std::istream& script);

private:
    // Nothing when the command was carried out, the reason otherwise.
    NSResult<void> perform(const ScriptCommand&);
    void touch(UITouchPhase, CGPoint);
    void finish();

    ScriptHost& m_host;
    std::ostream& m_output;
    std::ostream& m_errors;
    uintptr_t m_lastTouchIdentifier { 0 };
    bool m_touchIsDown { false };
    bool m_terminated { false };
};
