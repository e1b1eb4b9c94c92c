#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the screens of a test heard, in order: "A.willAppear", "root.didDisappear", ...
// An immediate message carries " at once".
using AppearanceLog = std::vector<std::string>;

// A screen with a plain view of its own (no layout file) that writes down every appearance
// message it receives.
class RecordingScreen : public KWViewController {
public:
    RecordingScreen(std::string name, std::shared_ptr<AppearanceLog> log)
        : m_name(std::move(name))
        , m_log(std::move(log))
    {
    }

    void loadView() override { setView(makeRef<UIView>(CGRectMake(0, 0, 320, 460)).ptr()); }
    void viewWillAppear(bool animated) override { record("willAppear", animated); }
    void viewDidAppear(bool animated) override
    {
        record("didAppear", animated);
        if (m_onDidAppear)
            std::exchange(m_onDidAppear, nullptr)();
    }
    void viewWillDisappear(bool animated) override { record("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { record("didDisappear", animated); }

    // Runs once, the next time the screen has appeared.
    void setOnDidAppear(std::function<void()> action) { m_onDidAppear = std::move(action); }

private:
    void record(const char* message, bool animated) { m_log->push_back(m_name + "." + message + (animated ? "" : " at once")); }

    std::string m_name;
    std::shared_ptr<AppearanceLog> m_log;
    std::function<void()> m_onDidAppear;
};
