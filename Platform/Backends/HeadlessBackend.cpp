/*
 * Runs the application without a window, on a clock that moves only when told to. The constructor
 * prepares the process-wide screen, run loop, URL and log hooks; run then lets the launch work
 * happen and hands the script to a ScriptDriver, which calls back into this object to touch, press
 * keys, wait and inspect. Touches and keys are each followed by a pass of the run loop, so their
 * effects are handled before the next command. Opened addresses and log messages come out as JSON
 * lines on the output stream.
 */
#include "Platform/Backends/HeadlessBackend.h"

#include "Platform/Backends/ScriptDriver.h"
#include "Platform/Backends/ScriptViewTree.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBackendHooks.h"
#include "Platform/UIKit/UIKeyPress.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIViewFinder.h"
#include "Platform/UIKit/UIWindow.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(const BackendOptions& options, std::ostream& output, std::ostream& errors)
{
    std::unique_ptr<std::istream> scriptFile;
    // For "-" the stream stays null, which run() takes to mean standard input.
    if (options.scriptPath() != "-") {
        scriptFile = std::make_unique<std::ifstream>(options.scriptPath());
        // Checked before the constructor runs, so an unreadable script leaves the shared screen,
        // run loop and hooks untouched.
        if (!*scriptFile) {
            errors << "error: cannot read the script \"" << options.scriptPath() << "\": " << std::strerror(errno) << std::endl;
            return nullptr;
        }
    }
    return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(options, std::move(scriptFile), output, errors));
}

// Without --scale a point is two pixels. The density comes from --ppi alone, so a saved
// calibration cannot change a script's results.
HeadlessBackend::HeadlessBackend(const BackendOptions& options, std::unique_ptr<std::istream> scriptFile, std::ostream& output, std::ostream& errors)
    : m_scale(options.scale().value_or(2))
    , m_pixelsPerInch(options.ppi())
    , m_scriptFile(std::move(scriptFile))
    , m_output(output)
    , m_errors(errors)
    , m_clock(makeRef<NSManualClock>())
{
    // The clock, the screen and the reports have to be in place before launching schedules, lays
    // out or logs anything.
    UIScreen::mainScreen().setHeight(options.screenHeight());
    UIScreen::mainScreen().setDrawsStatusBar(true);
    NSRunLoop::mainRunLoop().reset(m_clock);
    UIApplication& application = UIApplication::sharedApplication();
    // Addresses are reported as openURL events instead of being opened on the machine that runs
    // the script.
    application.setStartsURLOpener(false);
    application.setOpenURLHook([this](const std::string& address) {
        emit(ScriptJSON::line(ScriptJSON::event("openURL", "url", address)));
    });
    NSLogSetHook([this](std::string_view message) {
        emit(ScriptJSON::line(ScriptJSON::event("log", "text", std::string(message))));
    });
}

HeadlessBackend::~HeadlessBackend()
{
    // Both hooks capture this object, so they have to go before it does; a log message after that
    // would otherwise reach a destroyed backend.
    NSLogSetHook(nullptr);
    UIApplication& application = UIApplication::sharedApplication();
    application.setOpenURLHook(nullptr);
    application.setStartsURLOpener(true);
}

void HeadlessBackend::emit(const std::string& line)
{
    // std::endl flushes, so a program reading through a pipe gets each event as it happens.
    m_output << line << std::endl;
}

int HeadlessBackend::run(UIApplication& application)
{
    return runScript(application, m_scriptFile ? *m_scriptFile : std::cin);
}

int HeadlessBackend::runScript(UIApplication& application, std::istream& script)
{
    // Set first because window() and the key, screenshot and terminate methods do nothing useful
    // without it.
    m_application = &application;
    // What launching set going happens before the first line is read.
    NSRunLoop::mainRunLoop().runOnce();
    ScriptDriver driver(*this, m_output, m_errors);
    return driver.run(script);
}

// Null before runScript has set the application, and whenever there is no key window; callers have
// to check.
UIWindow* HeadlessBackend::window() const
{
    return m_application ? m_application->keyWindow() : nullptr;
}

void HeadlessBackend::advance(double seconds)
{
    m_clock->advance(seconds);
}

void HeadlessBackend::sendTouch(const BackendTouch& touch)
{
    // The touch is stamped with the manual clock's time, so the time between phases is what the
    // script waited. The run loop gets its pass even when there is no window to receive the touch.
    if (UIWindow* keyWindow = window())
        keyWindow->sendTouch(touch.identifier, touch.phase, touch.point, NSRunLoop::mainRunLoop().now());
    NSRunLoop::mainRunLoop().runOnce();
}

bool HeadlessBackend::pressKey(UIKey key)
{
    if (!m_application)
        return false;
    m_application->pressKey(key);
    NSRunLoop::mainRunLoop().runOnce();
    // True means that the press is still going on after this pass; false means that it is over or
    // that there was no application to press it in.
    return isPressingKey();
}

bool HeadlessBackend::isPressingKey()
{
    return UIKeyPress::isUnderWay();
}

std::optional<CGPoint> HeadlessBackend::centerOfViewShowing(const std::string& text)
{
    UIWindow* keyWindow = window();
    if (!keyWindow)
        return std::nullopt;
    auto found = UIViewFinder::viewShowing(*keyWindow, text);
    return found ? std::optional(found->center) : std::nullopt;
}

NSResult<void> HeadlessBackend::writeScreenshot(const std::string& path)
{
    UIWindow* keyWindow = window();
    if (!keyWindow)
        return NSResult<void>::failure("there is no window to take a picture of");
    // Pending drawing has to reach the surface before it is copied, or the picture would show an
    // earlier state. The application cannot be null here, since window() found a window through
    // it.
    m_application->displayIfNeeded();
    std::vector<uint8_t> png = CGImagePNGRepresentation(CGBitmapContextCreateImage(keyWindow->surface()));
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Kept at once, because the fclose below can overwrite errno.
    int reason = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can first show up here. An
    // earlier write error keeps its own reason, and the file is closed either way.
    if (file && std::fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (!written)
        return NSResult<void>::failure("cannot write \"" + path + "\": " + std::strerror(reason));
    return NSResult<void>::success();
}

std::string HeadlessBackend::viewTreeJSON()
{
    UIWindow* keyWindow = window();
    // Still valid JSON, so a reader can parse the line when there is no window.
    if (!keyWindow)
        return "null";
    return ScriptJSON::line(ScriptViewTree::describe(*keyWindow));
}

std::vector<std::string> HeadlessBackend::screenStackClassNames()
{
    return UIBackendHooks::screenStackClassNames();
}

void HeadlessBackend::terminate()
{
    if (m_application)
        m_application->terminate();
}
