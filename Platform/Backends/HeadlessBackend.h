#pragma once

#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/ScriptHost.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/UIKit/UIBackend.h"

#include <iosfwd>

class UIWindow;

// Runs the application without a window, on the manual clock, under the script driver.
// Events (openURL, NSLog lines) go to `output` as JSON lines as they happen.
class HeadlessBackend final : public UIBackend, private ScriptHost {
public:
    HeadlessBackend(const BackendOptions&, std::ostream& output, std::ostream& errors);
    ~HeadlessBackend() override;

    float scale() const override { return m_scale; }
    int run(UIApplication&) override;
    void windowDidDisplay(CGRect) override { }

    // Runs a script given as a stream (in-process drivers and tests).
    int runScript(UIApplication&, std::istream&);

private:
    void advance(double seconds) override;
    void sendTouch(const BackendTouch&) override;
    std::optional<CGPoint> centerOfViewShowing(const std::string& text) override;
    std::optional<std::string> writeScreenshot(const std::string& path) override;
    std::string viewTreeJSON() override;
    std::vector<std::string> screenStackClassNames() override;
    void terminate() override;

    void emit(const std::string& line);
    UIWindow* window() const;

    float m_scale;
    std::string m_scriptPath;
    std::ostream& m_output;
    std::ostream& m_errors;
    Ref<NSManualClock> m_clock;
    UIApplication* m_application { nullptr };
};
