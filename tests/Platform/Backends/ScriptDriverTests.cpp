/*
 * Runs ScriptDriver against a recording host in place of an application, so that timing and order
 * can be checked exactly. runScript() feeds a script to a fresh driver; the driver calls the host,
 * which writes each call into a log with the time of a clock that moves only when the driver
 * advances it. The tests compare that log, the output, the errors and the exit status.
 */
#include "Platform/Backends/ScriptDriver.h"
#include "Platform/Backends/ScriptHost.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Records what the driver asks of the application, with the manual clock's time.
class RecordingHost : public ScriptHost {
public:
    void advance(double seconds) override { m_time += seconds; }
    void sendTouch(const BackendTouch& touch) override
    {
        // Indexed by the phase's numeric value, so the names must stay in the order of the
        // enumeration; the same holds for the key names in pressKey().
        static const char* phases[] = { "began", "moved", "stationary", "ended", "cancelled" };
        std::ostringstream line;
        // Rounds to milliseconds, because a clock summed from fractions such as 0.1 would
        // otherwise print stray digits.
        line << "t=" << std::round(m_time * 1000) / 1000 << " #" << touch.identifier << " "
             << phases[static_cast<int>(touch.phase)] << " " << touch.point.x << "," << touch.point.y;
        log.push_back(line.str());
    }
    // Next takes as long as bringing faded bars back and pressing; Previous presses nothing.
    bool pressKey(UIKey key) override
    {
        static const char* names[] = { "back", "previous", "next" };
        std::ostringstream line;
        line << "t=" << std::round(m_time * 1000) / 1000 << " key " << names[static_cast<int>(key)];
        log.push_back(line.str());
        if (key == UIKey::Previous)
            return false;
        // Sets the time at which the key comes up again; isPressingKey() compares the clock with
        // it.
        m_keyUp = m_time + (key == UIKey::Next ? 0.55 : 0.1);
        return true;
    }
    // The tolerance covers a summed clock that stops a hair short of m_keyUp. Without it a
    // finished press could last one more step.
    bool isPressingKey() override { return m_time < m_keyUp - 1e-9; }
    std::optional<CGPoint> centerOfViewShowing(const std::string& text) override
    {
        // The one text that is visible here; any other takes the driver down its error path.
        if (text == "Eye Chart")
            return CGPointMake(160, 100);
        return std::nullopt;
    }
    NSResult<void> writeScreenshot(const std::string& path) override
    {
        log.push_back("screenshot " + path);
        if (path.rfind("/missing/", 0) == 0)
            return NSResult<void>::failure("cannot write \"" + path + "\"");
        return NSResult<void>::success();
    }
    std::string viewTreeJSON() override { return "{\"class\":\"UIWindow\"}"; }
    // The second name contains quotes, so the answer shows whether the driver escapes them.
    std::vector<std::string> screenStackClassNames() override { return { "RootViewController", "About \"Us\"" }; }
    void terminate() override { log.push_back("terminate"); }

    std::vector<std::string> log;

private:
    double m_time { 0 };
    double m_keyUp { 0 };
};

struct ScriptRun {
    int status;
    std::string output;
    std::string errors;
    std::vector<std::string> log;
};

// Host and driver are new for each script, so the clock starts at 0 and touches are numbered from
// 1.
ScriptRun runScript(const std::string& script)
{
    RecordingHost host;
    std::istringstream input(script);
    std::ostringstream output;
    std::ostringstream errors;
    ScriptDriver driver(host, output, errors);
    int status = driver.run(input);
    return { status, output.str(), errors.str(), host.log };
}

using Log = std::vector<std::string>;

} // namespace

TEST(ScriptDriver, TapsLastATenthOfASecondAndDragsMoveInEqualSteps)
{
    ScriptRun result = runScript("tap 10 20\n"
                     "tap \"Eye Chart\"\n"
                     "drag 0 0 30 60 0.3 3\n"
                     "wait 1\n"
                     "down 5 5\nmove 6 7\nup 8 9\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");
    // The drag's 0.3 seconds in 3 steps give a move of 10,20 every 0.1 seconds, and the finger
    // lifts at the time of the last move. Each new touch gets the next number, while down, move
    // and up share one. A script that runs out ends with the termination notice.
    EXPECT_EQ(result.log, (Log {
        "t=0 #1 began 10,20", "t=0.1 #1 ended 10,20",
        "t=0.1 #2 began 160,100", "t=0.2 #2 ended 160,100",
        "t=0.2 #3 began 0,0", "t=0.3 #3 moved 10,20", "t=0.4 #3 moved 20,40", "t=0.5 #3 moved 30,60", "t=0.5 #3 ended 30,60",
        "t=1.5 #4 began 5,5", "t=1.5 #4 moved 6,7", "t=1.5 #4 ended 8,9",
        "terminate" }));
}

TEST(ScriptDriver, AKeyTakesAsLongAsItsPressAndOneThatPressesNothingTakesNoTime)
{
    ScriptRun result = runScript("key escape\nkey left\nkey right\ntap 1 1\n");
    EXPECT_EQ(result.status, 0);
    // Escape is held from 0 to 0.1 and left takes no time. Right goes down at 0.1 and comes up at
    // 0.65; the tap starts at 0.7, when the driver next finds the key released.
    EXPECT_EQ(result.log, (Log { "t=0 key back", "t=0.1 key previous", "t=0.1 key next", "t=0.7 #1 began 1,1", "t=0.8 #1 ended 1,1", "terminate" }));
}

TEST(ScriptDriver, AnswersTreeAndStackOnTheirOwnLines)
{
    ScriptRun result = runScript("# look around\n\ntree\nstack\nterminate\ntree\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "{\"class\":\"UIWindow\"}\n[\"RootViewController\",\"About \\\"Us\\\"\"]\n")
        << "nothing runs after terminate";
    EXPECT_EQ(result.log, Log { "terminate" }) << "the notice goes out once";
}

TEST(ScriptDriver, StopsAtTheFirstLineItCannotCarryOut)
{
    struct Case {
        const char* script;
        const char* errors;
        Log log;
    } cases[] = {
        { "tap 1 2\n# fine\nfly 3 4\ntap 5 6\n", "error: line 3: unknown command \"fly\"\n", { "t=0 #1 began 1,2", "t=0.1 #1 ended 1,2" } },
        { "tap \"Nowhere\"\n", "error: line 1: no visible view shows \"Nowhere\"\n", {} },
        { "move 1 1\n", "error: line 1: no touch is down (\"down X Y\" starts one)\n", {} },
        { "down 1 1\ntap 2 2\n", "error: line 2: a touch is already down (\"up X Y\" ends it)\n", { "t=0 #1 began 1,1" } },
        { "down 1 1\nup 1 1\nup 1 1\n", "error: line 3: no touch is down (\"down X Y\" starts one)\n", { "t=0 #1 began 1,1", "t=0 #1 ended 1,1" } },
        { "screenshot /missing/a.png\n", "error: line 1: cannot write \"/missing/a.png\"\n", { "screenshot /missing/a.png" } },
    };
    // The log must end with whatever came before the bad line: a touch still down gets no end, and
    // no notice follows.
    for (auto& c : cases) {
        ScriptRun result = runScript(c.script);
        EXPECT_EQ(result.status, 2) << c.script;
        EXPECT_EQ(result.errors, c.errors) << c.script;
        EXPECT_EQ(result.log, c.log) << c.script << "no termination notice after an error";
    }
}
