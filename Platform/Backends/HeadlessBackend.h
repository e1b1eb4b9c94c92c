#pragma once

#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/ScriptHost.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/UIKit/UIBackend.h"

#include <iosfwd>
#include <memory>

class UIWindow;

// Runs the application without a window, on the manual clock, under the script driver.
// Events (openURL, NSLog lines) go to `output` as JSON lines as they happen.
class HeadlessBackend final : public UIBackend, private ScriptHost {
public:
    // Nothing, with the reason written to `errors`, when the script file cannot be read: the
    // run ends before the application launches.
    static std::unique_ptr<HeadlessBackend> create(const BackendOptions&, std::ostream& output, std::ostream& errors);
    ~HeadlessBackend() override;

    float scale() const override { return m_scale; }
    // Only --ppi: a scripted run gives the same pixels and texts on every machine, whatever it has saved.
    std::optional<float> pixelsPerInch() const override { return m_pixelsPerInch; }
    int run(UIApplication&) override;
    void windowDidDisplay(CGRect) override { }

    // Runs a script given as a stream (in-process drivers and tests).
    int runScript(UIApplication&, std::istream&);

private:
    HeadlessBackend(const BackendOptions&, std::unique_ptr<std::istream> scriptFile, std::ostream& output, std::ostream& errors);
    void advance(double seconds) override;
    void sendTouch(const BackendTouch&) override;
    bool pressKey(UIKey) override;
    bool isPressingKey() override;
    std::optional<CGPoint> centerOfViewShowing(const std::string& text) override;
    NSResult<void> writeScreenshot(const std::string& path) override;
    std::string viewTreeJSON() override;
    std::vector<std::string> screenStackClassNames() override;
    void terminate() override;

    void emit(const std::string& line);
    UIWindow* window() const;

    float m_scale;
    std::optional<float> m_pixelsPerInch;
    // Standard input when null.
    std::unique_ptr<std::istream> m_scriptFile;
    std::ostream& m_output;
    std::ostream& m_errors;
    Ref<NSManualClock> m_clock;
    UIApplication* m_application { nullptr };
};
