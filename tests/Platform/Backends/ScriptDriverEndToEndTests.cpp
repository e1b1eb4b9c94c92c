// The driver on the tests' own application, in this process and as a program of its own.
#include "BackendsTestBundle.h"
#include "BackendsTestDelegate.h"
#include "tests/support/ChildProcess.h"

#include "Platform/Backends/BackendFactory.h"
#include "Platform/Backends/BackendOptions.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/UIKit/UIApplication.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sstream>

using nlohmann::json;

namespace {

// Holds what one in-process run left behind. The status starts at -1, so a result that was never
// filled in can't pass for a clean exit of 0. The lines keep the order of the output, which lets
// tests pick answers by index.
struct AppRun {
    int status { -1 };
    std::vector<json> lines;
    std::string errors;

    // Picks the reports of one kind. The is_object() test must come first: json::value() throws on
    // anything that isn't an object, and the answer to `stack` is an array.
    std::vector<json> events(const std::string& kind) const
    {
        std::vector<json> found;
        for (auto& line : lines) {
            if (line.is_object() && line.value("event", "") == kind)
                found.push_back(line);
        }
        return found;
    }
    // Picks the lines that events() can't match: a tree is an object without an "event" field and
    // a stack is an array. The n-th entry therefore belongs to the n-th `tree` or `stack` that the
    // script got to.
    std::vector<json> answers() const
    {
        std::vector<json> found;
        for (auto& line : lines) {
            if (!line.is_object() || !line.contains("event"))
                found.push_back(line);
        }
        return found;
    }
};

// Reads one JSON value per line. A bad line fails the test but is still appended as a discarded
// value, so the number of entries stays the number of lines.
std::vector<json> parseLines(const std::string& text)
{
    std::vector<json> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        // The last argument turns exceptions off, so that bad text comes back as a discarded value
        // instead of throwing out of the test.
        json parsed = json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not one line of JSON: " << line;
        lines.push_back(parsed);
    }
    return lines;
}

// The factory's signature has no room for streams, so run() leaves their addresses here. They
// point at locals of run() and may be used only until it returns.
std::ostringstream* inProcessOutput;
std::ostringstream* inProcessErrors;

// Builds the backend as the command line asks, but sends its output and errors to the test's
// streams. Both pointers must be set by then, since they are dereferenced unchecked.
std::unique_ptr<UIBackend> inProcessFactory(int argc, char** argv, int& status)
{
    return BackendFactory::create(argc, argv, status, *inProcessOutput, *inProcessErrors);
}

// Runs the application inside the test process. The bundle path, the backend factory and the
// shared application belong to the whole process, so SetUp and TearDown put them in place and back
// around each test.
class ScriptDriverEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        NSBundle::mainBundle().setResourcePath(backendsTestBundlePath());
        BackendsTestDelegate::registerClass();
        // The old factory has to be read before the next line replaces it, or TearDown would have
        // nothing to restore.
        m_previousFactory = UIBackendGetFactory();
        UIBackendSetFactory(inProcessFactory);
    }
    void TearDown() override
    {
        UIBackendSetFactory(m_previousFactory);
        // Without the reset the next test would start on the application that this one left. Tests
        // that call run() several times do the same between their runs.
        UIApplication::sharedApplication().reset();
        NSSetDocumentDirectory("");
        // The same path can be listed several times, since each run() registers its script anew.
        // remove() merely returns false for a file that is already gone.
        for (auto& path : m_files)
            std::filesystem::remove(path);
    }

    // Gives a path that TearDown will delete. The process id keeps test programs running side by
    // side apart; within one process the same name gives the same path, so a later run overwrites
    // the earlier script.
    std::string temporaryPath(const std::string& name)
    {
        std::string path = ::testing::TempDir() + "kestrova-driver-" + std::to_string(getpid()) + "-" + name;
        m_files.push_back(path);
        return path;
    }

    // Runs a script through UIApplicationMain and collects what came out. Extra arguments go
    // between --headless and --script. The call blocks until the script has ended, so the streams
    // are complete when they are read.
    AppRun run(const std::string& script, std::vector<std::string> extraArguments = {})
    {
        std::string scriptPath = temporaryPath("script.txt");
        // The temporary stream is closed at the end of this statement, which puts the whole script
        // on disk before the application opens it.
        std::ofstream(scriptPath) << script;
        std::vector<std::string> arguments { "kestrova", "--headless" };
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        arguments.push_back("--script");
        arguments.push_back(scriptPath);
        std::vector<char*> argv;
        // These pointers lead into the strings themselves, so `arguments` must not change from
        // here until UIApplicationMain returns.
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        // argv ends with a null pointer that argc doesn't count: without extra arguments argc is 4
        // and argv has 5 entries.
        argv.push_back(nullptr);

        std::ostringstream output;
        std::ostringstream errors;
        // Both addresses must be set before UIApplicationMain, which calls the factory that
        // dereferences them.
        inProcessOutput = &output;
        inProcessErrors = &errors;
        AppRun result;
        result.status = UIApplicationMain(static_cast<int>(arguments.size()), argv.data(), nullptr, nullptr);
        result.lines = parseLines(output.str());
        result.errors = errors.str();
        return result;
    }

private:
    UIBackendFactory m_previousFactory { nullptr };
    std::vector<std::string> m_files;
};

// Every node of a tree, front-most last, as the tree lists them.
void collect(const json& node, std::vector<json>& nodes)
{
    // A node goes in before its subviews, so findNode() meets a parent before its children and,
    // among siblings, the rearmost first.
    nodes.push_back(node);
    // The node is const, where reading a missing key is undefined. Each node must therefore have
    // "subviews", with an empty array on a leaf.
    for (auto& subview : node["subviews"])
        collect(subview, nodes);
}

// Returns a copy of the first node in tree order whose field has the value; asking for the class
// "UILabel" gives the first label of several. Without a match the test fails but goes on with an
// empty object, whose fields then read as null.
json findNode(const json& tree, const std::string& field, const std::string& value)
{
    std::vector<json> nodes;
    collect(tree, nodes);
    for (auto& node : nodes) {
        if (node.contains(field) && node[field] == value)
            return node;
    }
    ADD_FAILURE() << "no node with " << field << " " << value;
    return json::object();
}

} // namespace

TEST_F(ScriptDriverEndToEnd, DescribesTheWindowAndFollowsTaps)
{
    // The first tap finds the button by its text and the second hits it by coordinates, so the
    // second tree must show two taps. The two `stack` lines stand on either side of the tap that
    // opens the detail screen.
    AppRun result = run("tree\n"
                        "tap \"Count\"\n"
                        "tap 85 128.5\n"
                        "tree\n"
                        "stack\n"
                        "tap \"Open Site\"\n"
                        "tap \"Log\"\n"
                        "tap \"Next\"\n"
                        "stack\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    auto answers = result.answers();
    // The checks below index into the answers, so a wrong count has to end the test here.
    ASSERT_EQ(answers.size(), 4u);

    const json& before = answers[0];
    EXPECT_EQ(before["class"], "UIWindow");
    EXPECT_EQ(before["frame"], json::parse("[0, 0, 320, 480]"));
    EXPECT_EQ(before["windowFrame"], json::parse("[0, 0, 320, 480]"));
    ASSERT_EQ(before["subviews"].size(), 1u);
    const json& screen = before["subviews"][0];
    EXPECT_EQ(screen["class"], "UIView");
    EXPECT_EQ(screen["frame"], json::parse("[0, 20, 320, 460]"));
    EXPECT_EQ(screen["alpha"], 1);
    EXPECT_EQ(screen["hidden"], false);
    EXPECT_EQ(screen["interactive"], true);

    json greeting = findNode(before, "text", "Hello, driver");
    EXPECT_EQ(greeting["class"], "UILabel");
    EXPECT_EQ(greeting["frame"], json::parse("[20, 10, 280, 30]"));
    // `frame` is relative to the superview and `windowFrame` to the window: y 10 inside a screen
    // that starts at 20 gives 30.
    EXPECT_EQ(greeting["windowFrame"], json::parse("[20, 30, 280, 30]"));
    EXPECT_EQ(greeting["subviews"], json::array());
    EXPECT_EQ(findNode(before, "text", "Taps: 0")["class"], "UILabel");

    json count = findNode(before, "title", "Count");
    EXPECT_EQ(count["class"], "UIButton");
    EXPECT_EQ(count["image"], nullptr);
    // contains() is needed here, because reading a missing key of a non-const json gives null as
    // well and would hide the difference.
    EXPECT_FALSE(count.contains("label"));
    json fail = findNode(before, "label", "Fail");
    EXPECT_EQ(fail["class"], "UIButton");
    EXPECT_EQ(fail["title"], nullptr) << "a button without a title";
    // The tree lists views that can't be seen, too. A tap by text passes over this one because its
    // alpha is 0.
    EXPECT_EQ(findNode(before, "label", "Count Twin")["alpha"], 0);

    json picture = findNode(before, "class", "UIImageView");
    EXPECT_EQ(picture["image"], "dot.png");
    EXPECT_EQ(picture["highlighted"], false);
    EXPECT_EQ(picture["interactive"], false);
    // The tree gives each view's own flag: this label isn't hidden itself although it sits inside
    // a hidden view. The next check finds a hidden view by its position, which shifts if the test
    // application gains a view before it.
    EXPECT_EQ(findNode(before, "text", "Hidden Label")["hidden"], false);
    EXPECT_EQ(screen["subviews"][8]["hidden"], true);
    EXPECT_FALSE(greeting.contains("contentOffset")) << "scroll view fields only on scroll views";

    EXPECT_EQ(findNode(answers[1], "class", "UILabel")["text"], "Hello, driver");
    EXPECT_EQ(findNode(answers[1], "text", "Taps: 2")["class"], "UILabel") << "both taps reached the button";
    EXPECT_EQ(answers[2], json::parse(R"(["BackendsTestHomeScreen"])"));
    // The stack runs from the bottom screen to the top one, so the screen just opened comes last.
    EXPECT_EQ(answers[3], json::parse(R"(["BackendsTestHomeScreen", "BackendsTestDetailScreen"])"));

    auto opened = result.events("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], json({ { "event", "openURL" }, { "url", BackendsTestDelegate::address } }));
    auto logged = result.events("log");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["text"], "launched") << "what launching logs is reported too";
    EXPECT_EQ(logged[1]["text"], "log pressed with \"quotes\tand tabs\"");
    EXPECT_EQ(logged[2]["text"], "will terminate after 2 taps") << "the end of the script sends the termination notice";
}

TEST_F(ScriptDriverEndToEnd, DescribesBarsAndTapsTheirItems)
{
    // The detail screen is described while it is open, then its items are tapped by title, by
    // label and as the bar's own title. The last two answers show what is left after going back.
    AppRun result = run("tap \"Next\"\n"
                        "tree\n"
                        "tap \"Count\"\n"
                        "tap \"Dot\"\n"
                        "tap \"Details\"\n"
                        "tap \"Back\"\n"
                        "stack\n"
                        "tree\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    auto answers = result.answers();
    ASSERT_EQ(answers.size(), 3u);

    json bar = findNode(answers[0], "class", "UINavigationBar");
    EXPECT_EQ(bar["title"], "Details");
    // The bar covers y 20 to 20 + 44 = 64, which are the limits that the loop below sets for its
    // items.
    EXPECT_EQ(bar["windowFrame"], json::parse("[0, 20, 320, 44]"));
    ASSERT_EQ(bar["items"].size(), 2u);
    EXPECT_EQ(bar["items"][0]["title"], "Back");
    EXPECT_EQ(bar["items"][0]["label"], nullptr);
    EXPECT_EQ(bar["items"][0]["image"], nullptr);
    EXPECT_EQ(bar["items"][1]["title"], nullptr);
    EXPECT_EQ(bar["items"][1]["label"], "Dot");
    EXPECT_EQ(bar["items"][1]["image"], "dot.png");
    for (auto& item : bar["items"]) {
        // An item that shows nothing has null here, and the index reads that follow need an array.
        ASSERT_TRUE(item["windowFrame"].is_array()) << item;
        EXPECT_GE(item["windowFrame"][1], 20);
        EXPECT_LE(item["windowFrame"][1].get<float>() + item["windowFrame"][3].get<float>(), 64) << "on the bar";
    }
    EXPECT_EQ(findNode(bar, "label", "Dot")["class"], "UIBarButtonItemView") << "the item's view is in the tree as well";

    json toolbar = findNode(answers[0], "class", "UIToolbar");
    ASSERT_EQ(toolbar["items"].size(), 3u);
    EXPECT_EQ(toolbar["items"][0]["title"], "Count");
    EXPECT_EQ(toolbar["items"][1]["kind"], "flexibleSpace");
    EXPECT_EQ(toolbar["items"][1]["windowFrame"], nullptr) << "a space shows nothing";
    EXPECT_EQ(toolbar["items"][2]["kind"], "custom");
    EXPECT_EQ(toolbar["items"][2]["title"], nullptr);
    EXPECT_EQ(toolbar["items"][2]["windowFrame"], findNode(toolbar, "text", "Hint")["windowFrame"]) << "a custom view's frame";

    // Entry 0 is the line logged at launch, so entry 1 is what the tap on "Dot" caused. at()
    // throws if the tap logged nothing.
    EXPECT_EQ(result.events("log").at(1)["text"], "log pressed with \"quotes\tand tabs\"") << "the picture item was tapped";
    EXPECT_EQ(answers[1], json::parse(R"(["BackendsTestHomeScreen"])"));
    // The detail screen covers the home screen's own "Count" button when the tap comes, yet the
    // count shows on the home screen's label.
    EXPECT_EQ(findNode(answers[2], "text", "Taps: 1")["class"], "UILabel") << "the toolbar's Count counted, not the hidden button beneath";
    EXPECT_EQ(answers[2]["subviews"].size(), 1u) << "Back took the detail screen away";
}

TEST_F(ScriptDriverEndToEnd, TapsOnlyWhatCanBeSeen)
{
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        { "Hidden Label", "inside a hidden view" },
        { "Clipped Label", "clipped away by its superview" },
        { "Count Twin", "fully transparent" },
        { "Nobody", "shown nowhere" },
    };
    // Each text is in the tree or nowhere at all, but in no case visible, so the script ends at
    // its first line with status 2. The one logged line is the launch.
    for (auto& c : cases) {
        AppRun result = run(std::string("tap \"") + c.text + "\"\n");
        EXPECT_EQ(result.status, 2) << c.why;
        EXPECT_EQ(result.errors, std::string("error: line 1: no visible view shows \"") + c.text + "\"\n") << c.why;
        EXPECT_EQ(result.events("log").size(), 1u) << "no termination notice after an error";
        // TearDown runs only once, after the last case, so each round has to clear the shared
        // application before the next run.
        UIApplication::sharedApplication().reset();
    }

    // The transparent label lies in front of the button with the same text; the button is tapped.
    AppRun twin = run("tap \"Count\"\ntree\n");
    ASSERT_EQ(twin.status, 0) << twin.errors;
    EXPECT_EQ(findNode(twin.answers().at(0), "text", "Taps: 1")["class"], "UILabel");
}

TEST_F(ScriptDriverEndToEnd, DragsScrollWhatTheyMoveOver)
{
    AppRun result = run("tree\n"
                        "tap \"Far Label\"\n");
    EXPECT_EQ(result.status, 2) << "the label lies beyond the scroll view's edge";
    // Lines before the failing one have already been carried out and answered, so the tree is
    // there despite status 2.
    ASSERT_EQ(result.answers().size(), 1u);
    json scroller = findNode(result.answers()[0], "class", "UIScrollView");
    EXPECT_EQ(scroller["contentOffset"], json::parse("[0, 0]"));
    EXPECT_EQ(scroller["contentSize"], json::parse("[960, 50]"));
    UIApplication::sharedApplication().reset();

    // Each drag moves the finger 280 points to the left in 20 steps, 14 points every 0.1 seconds.
    // The waits leave time for motion that goes on after the finger lifts, before the tree or the
    // label's position is read.
    AppRun dragged = run("drag 300 435 20 435 2 20\n"
                         "wait 3\n"
                         "tree\n"
                         "drag 300 435 20 435 2 20\n"
                         "wait 3\n"
                         "tap \"Far Label\"\n");
    ASSERT_EQ(dragged.status, 0) << dragged.errors;
    float offset = findNode(dragged.answers().at(0), "class", "UIScrollView")["contentOffset"][0];
    EXPECT_GT(offset, 200) << "the content followed the finger";
    // 640 is the content's 960 less the window's width of 320, the furthest the content can go
    // without showing space past its end.
    EXPECT_LE(offset, 640) << "and stayed within its size";
}

TEST_F(ScriptDriverEndToEnd, ScreenshotsArePointsTimesTheScale)
{
    for (float scale : { 2.0f, 1.0f, 3.0f }) {
        std::string path = temporaryPath("shot.png");
        std::vector<std::string> arguments;
        // Scale 2 is run without the option, so that round checks the default as well.
        if (scale != 2.0f)
            arguments = { "--scale", scale == 1.0f ? "1" : "3" };
        AppRun result = run("screenshot \"" + path + "\"\n", arguments);
        ASSERT_EQ(result.status, 0) << result.errors;
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being read as the
        // declaration of a function.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        RefPtr image = CGImageCreateWithPNGData(bytes.data(), bytes.size());
        ASSERT_TRUE(image) << "a PNG at scale " << scale;
        // All rounds write to the same path, but each scale gives another size, so a picture left
        // from the round before would fail here.
        EXPECT_EQ(image->width(), static_cast<size_t>(320 * scale));
        EXPECT_EQ(image->height(), static_cast<size_t>(480 * scale));
        // The red "Fail" button and the white ground below everything.
        EXPECT_EQ(image->pixelAt(static_cast<size_t>(30 * scale), static_cast<size_t>(220 * scale)), (CGPixel { 255, 0, 0, 255 }));
        // Positions are in points and are scaled to pixels: at scale 3 the point 160,470 is the
        // pixel 480,1410.
        EXPECT_EQ(image->pixelAt(static_cast<size_t>(160 * scale), static_cast<size_t>(470 * scale)), (CGPixel { 255, 255, 255, 255 }));
        UIApplication::sharedApplication().reset();
    }

    // The path has no blanks and needs no quotes. The system's reason follows the driver's own
    // words in the message.
    AppRun unwritable = run("screenshot /nonexistent-folder/shot.png\n");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.errors, "error: line 1: cannot write \"/nonexistent-folder/shot.png\": No such file or directory\n");
}

TEST_F(ScriptDriverEndToEnd, TheDocumentsFolderComesFromTheCommandLine)
{
    // The folder isn't registered with temporaryPath(), because TearDown's remove() can't delete a
    // folder with something in it; remove_all() below can.
    std::string folder = ::testing::TempDir() + "kestrova-driver-documents-" + std::to_string(getpid());
    AppRun result = run("terminate\n", { "--documents", folder });
    EXPECT_EQ(result.status, 0) << result.errors;
    auto documents = NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask, true);
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents[0], folder);
    std::filesystem::remove_all(folder);
}

TEST(ScriptDriverProcess, ReadsStandardInputAndStopsAtABadLine)
{
    // The program takes the bundle path for itself and passes the rest on; "-" makes standard
    // input the script. A child process leaves this process's application untouched, so these
    // tests need no fixture.
    ChildProcessResult result = runChildProcess({ BACKENDS_TEST_APP, backendsTestBundlePath(), "--headless", "--script", "-" },
        "# count once, then fail\n"
        "tap \"Count\"\n"
        "tree\n"
        "tap 10 20 30\n"
        "tree\n");
    EXPECT_EQ(result.exitStatus, 2) << result.errors;
    EXPECT_NE(result.errors.find("error: line 4: tap takes X Y or \"TEXT\"\n"), std::string::npos) << result.errors;
    auto lines = parseLines(result.output);
    // The launch event and the first tree; the tree after the bad line is never answered.
    ASSERT_EQ(lines.size(), 2u) << result.output;
    EXPECT_EQ(lines[0], json({ { "event", "log" }, { "text", "launched" } }));
    EXPECT_EQ(findNode(lines[1], "text", "Taps: 1")["class"], "UILabel");
}

TEST(ScriptDriverProcess, TerminateSendsTheNoticeAndExitsZero)
{
    ChildProcessResult result = runChildProcess({ BACKENDS_TEST_APP, backendsTestBundlePath(), "--headless", "--script", "-" },
        "tap \"Count\"\nterminate\ntap \"Count\"\n");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    // The notice speaks of 1 tap, so the tap after `terminate` was not carried out.
    EXPECT_EQ(result.output, "{\"event\":\"log\",\"text\":\"launched\"}\n{\"event\":\"log\",\"text\":\"will terminate after 1 taps\"}\n");
    EXPECT_NE(result.errors.find("] will terminate after 1 taps\n"), std::string::npos) << "NSLog still writes to standard error";
}

TEST(ScriptDriverProcess, AnAssertionFailureEndsTheProcess)
{
    ChildProcessResult result = runChildProcess({ BACKENDS_TEST_APP, backendsTestBundlePath(), "--headless", "--script", "-" },
        "tap \"Fail\"\ntree\n");
    // The abort would take the test program down with it, so this has to run in a child. The child
    // ends by a signal and not with an exit status.
    EXPECT_EQ(result.signal, SIGABRT) << result.errors;
    EXPECT_NE(result.errors.find("the test application was asked to fail"), std::string::npos) << result.errors;
    // The handler's report is logged, so it comes as events too; the tree never comes.
    std::vector<json> lines = parseLines(result.output);
    ASSERT_FALSE(lines.empty());
    // A tree has no "event" field and would read as an empty string here, failing the check.
    for (auto& line : lines)
        EXPECT_EQ(line.value("event", ""), "log") << line;
    EXPECT_EQ(lines.back()["text"], "the test application was asked to fail");
}

TEST(ScriptDriverProcess, ABadCommandLineExitsWithItsReason)
{
    ChildProcessResult result = runChildProcess({ BACKENDS_TEST_APP, backendsTestBundlePath(), "--headless" }, "");
    EXPECT_EQ(result.exitStatus, 2);
    // rfind() from position 0 matches only at the start, so more text may follow the reason.
    EXPECT_EQ(result.errors.rfind("kestrova: --headless needs --script FILE", 0), 0u) << result.errors;

    ChildProcessResult help = runChildProcess({ BACKENDS_TEST_APP, backendsTestBundlePath(), "--help" }, "");
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.output.rfind(BackendOptions::usage, 0), 0u) << help.output;
    EXPECT_NE(help.output.find("  tap \"TEXT\""), std::string::npos) << "the command reference follows";

    ChildProcessResult missing = runChildProcess({ BACKENDS_TEST_APP, backendsTestBundlePath(), "--headless", "--script", "/nonexistent/script" }, "");
    EXPECT_EQ(missing.exitStatus, 2);
    // The whole of standard error is compared, so the launch line wasn't logged: a script that
    // can't be read stops the run before the application launches.
    EXPECT_EQ(missing.errors, "error: cannot read the script \"/nonexistent/script\": No such file or directory\n");
}
