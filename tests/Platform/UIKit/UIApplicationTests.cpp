/*
 * Runs UIApplicationMain and openURL against a backend that needs no display: its run() takes one
 * turn of the main run loop, notes the key window's scale and terminates. The delegate is
 * registered by name so that a MainWindow.xml written into a temporary folder can refer to it, and
 * the fixture makes that folder the main bundle's resource path. UIApplicationMain gives the tests
 * neither the delegate nor the backend, so both leave their records in static storage. SetUp
 * clears the log and the displayed rectangles, and TearDown puts back the resource path, the
 * backend factory and the shared application.
 */
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSURL.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIApplicationDelegate.h"
#include "Platform/UIKit/UIBackend.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TemporaryFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

// Registered by its name, so outside any namespace.
class ApplicationTestDelegate : public NSObject, public UIApplicationDelegate {
public:
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> entries;
        return entries;
    }
    RefPtr<UIWindow> m_window;

    void applicationDidFinishLaunching(UIApplication*) override
    {
        // The interface file's outlet has to be connected before this call: the log notes whether
        // it was, and the next line already uses the window.
        log().push_back(m_window ? "launched with a window" : "launched without a window");
        m_window->addSubview(makeRef<UIView>(CGRectMake(0, 20, 320, 460)));
        m_window->makeKeyAndVisible();
    }
    void applicationWillTerminate(UIApplication*) override { log().push_back("terminating"); }

    static void registerClass()
    {
        // The string is the name that outlet="window" in the interface file is matched against;
        // change both together.
        UIClassDescription<ApplicationTestDelegate>().outlet("window", &ApplicationTestDelegate::m_window).registerClass();
    }
};

namespace {

class FakeBackend : public UIBackend {
public:
    static inline std::vector<CGRect> displayed;
    static inline CGFloat windowScale = 0;

    float scale() const override { return 2; }
    // The turn of the run loop comes first because it does the drawing that windowDidDisplay
    // records. The value returned here becomes the result of UIApplicationMain.
    int run(UIApplication& application) override
    {
        NSRunLoop::mainRunLoop().runOnce();
        windowScale = application.keyWindow()->scale();
        application.terminate();
        // A second call must change nothing: the test expects a single "terminating" in the log.
        application.terminate();
        return 7;
    }
    void windowDidDisplay(CGRect dirty) override { displayed.push_back(dirty); }
};

std::unique_ptr<UIBackend> makeFakeBackend(int, char**, int&)
{
    return std::make_unique<FakeBackend>();
}

// A null backend together with a status tells UIApplicationMain to return that status without
// launching.
std::unique_ptr<UIBackend> refuseCommandLine(int, char**, int& status)
{
    status = 2;
    return nullptr;
}

class UIApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApplicationTestDelegate::registerClass();
        ApplicationTestDelegate::log().clear();
        FakeBackend::displayed.clear();
        m_savedResources = NSBundle::mainBundle().resourcePath();
        NSBundle::mainBundle().setResourcePath(folder.path());
    }
    void TearDown() override
    {
        NSBundle::mainBundle().setResourcePath(m_savedResources);
        UIBackendSetFactory(nullptr);
        // The application is one shared object, so what a run left in it must not reach the next
        // test.
        UIApplication::sharedApplication().reset();
    }

    // As a fixture member the folder outlives TearDown, so the bundle's old path is back before
    // the folder object is destroyed.
    TemporaryFolder folder;
    std::string m_savedResources;
};

}

TEST_F(UIApplicationTest, RunsFromTheMainInterfaceFileUntilTheBackendEnds)
{
    TemporaryFolder::write(folder.file("MainWindow.xml"),
        "<application delegate=\"ApplicationTestDelegate\"><window outlet=\"window\" backgroundColor=\"black\"/></application>");
    UIBackendSetFactory(&makeFakeBackend);
    char program[] = "kestrova";
    char* argv[] = { program, nullptr };
    int status = UIApplicationMain(1, argv, nullptr, nullptr);

    EXPECT_EQ(status, 7);
    EXPECT_EQ(ApplicationTestDelegate::log(), (std::vector<std::string> { "launched with a window", "terminating" }));
    // The window has taken its scale from the backend's scale().
    EXPECT_EQ(FakeBackend::windowScale, 2);
    // The first turn drew the whole window and showed it.
    EXPECT_EQ(FakeBackend::displayed, (std::vector<CGRect> { CGRectMake(0, 0, 320, 480) }));
    EXPECT_TRUE(UIApplication::sharedApplication().isTerminated());
}

TEST_F(UIApplicationTest, ABadCommandLineEndsBeforeLaunching)
{
    UIBackendSetFactory(&refuseCommandLine);
    char program[] = "kestrova";
    char* argv[] = { program, nullptr };
    EXPECT_EQ(UIApplicationMain(1, argv, nullptr, nullptr), 2);
    EXPECT_TRUE(ApplicationTestDelegate::log().empty());
}

TEST_F(UIApplicationTest, AMissingOrUnusableMainInterfaceEndsTheProcessNamingTheFile)
{
    struct Case {
        const char* contents; // nothing: no file
        // Matched as a regular expression, found anywhere in what the dying process writes to its
        // error stream; the dots therefore match any character.
        const char* report;
    };
    const Case cases[] = {
        { nullptr, "MainWindow.xml: cannot read the layout file" },
        { "<application delegate=\"ApplicationTestDelegate\"><window/></application>",
            "MainWindow.xml:1: the <window> is not connected to the delegate's window outlet" },
    };
    UIBackendSetFactory(&makeFakeBackend);
    // The order counts: the case without a file has to run first, since the file written for the
    // second one stays in the folder.
    for (const Case& test : cases) {
        if (test.contents)
            TemporaryFolder::write(folder.file("MainWindow.xml"), test.contents);
        // The statement runs in a child process. With noexcept, an exception leaving
        // UIApplicationMain ends that process, where the death test would otherwise report a throw
        // as a failure. The outer parentheses keep the commas in the body from splitting the
        // macro's arguments.
        EXPECT_DEATH(([]() noexcept {
            char program[] = "kestrova";
            char* argv[] = { program, nullptr };
            UIApplicationMain(1, argv, nullptr, nullptr);
        }()),
            test.report);
    }
}

TEST_F(UIApplicationTest, AddressesAreReportedAndAHeadlessRunOpensNothing)
{
    UIApplication& application = UIApplication::sharedApplication();
    std::vector<std::string> reported;
    application.setOpenURLHook([&](const std::string& address) { reported.push_back(address); });
    // Addresses still reach the hook, but no outside program is started. A null URL gives false
    // and is not reported.
    application.setStartsURLOpener(false);

    EXPECT_TRUE(application.openURL(NSURL::URLWithString("http://www.example.com/a?c=d;e").get()));
    EXPECT_FALSE(application.openURL(nullptr));
    EXPECT_EQ(reported, (std::vector<std::string> { "http://www.example.com/a?c=d;e" }));
}

TEST_F(UIApplicationTest, TheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShellAndIsNoChildOfOurs)
{
    // A stand-in opener early on the search path writes down its arguments, one a line, into a
    // pipe that this test reads to its end.
    std::string opener = folder.file("xdg-open");
    std::string written = folder.file("arguments");
    // Reading a named pipe waits until a writer has opened and closed it, so the test needs no
    // polling for an opener that it cannot wait for as a child.
    ASSERT_EQ(mkfifo(written.c_str(), 0600), 0);
    TemporaryFolder::write(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + written + "'\n");
    chmod(opener.c_str(), 0755);
    std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (folder.path() + ":" + savedPath).c_str(), 1);

    // The $( ), ; and & would all mean something to a shell. The address has to arrive as one
    // argument, so as exactly one line, with nothing expanded.
    std::string address = "http://example.com/?q=$(touch%20" + folder.file("pwned") + ");x=1&y&&z";
    RefPtr url = NSURL::URLWithString(address);
    ASSERT_TRUE(url);
    bool started = UIApplication::sharedApplication().openURL(url.get());
    // The search path is restored before the assertion, which may leave the test early.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(started);
    // Nothing of the opener is left for this process to collect, running or finished.
    errno = 0;
    // With WNOHANG a child still running would give 0 and a finished one its process id; -1 with
    // ECHILD means that there is no child at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    EXPECT_EQ(TemporaryFolder::read(written), address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("pwned")));
}
