// The eye chart on the pixel grid, measured in the application's own screenshot: at every whole
// scale each offered line's letters are their nominal height in whole device pixels (the 20/20
// line exactly 5 per point of scale) in black, and the bar states the distance at which they have
// their true angular size on a display of the density given.
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

// Shares its order with titles, so one index serves both. A quarter of each number is the letter
// height in points: 200 gives 50, 20 gives 5.
constexpr int denominators[8] = { 200, 100, 70, 50, 40, 30, 25, 20 };
constexpr const char* titles[8] = { "20/200", "20/100", "20/70", "20/50", "20/40", "20/30", "20/25", "20/20" };
// The chart's letters lie between x 40 and 200 points, left of the buttons.
constexpr double lettersLeft = 40, lettersRight = 200;

// The default is a null json, which equals no string, so views without a title are passed over and
// do not throw.
const json* findTitle(const json& view, const std::string& title)
{
    if (view.value("title", json()) == title)
        return &view;
    if (!view.contains("subviews"))
        return nullptr;
    for (const json& subview : view["subviews"]) {
        if (const json* found = findTitle(subview, title))
            return found;
    }
    return nullptr;
}

struct ChartScreen {
    RefPtr<CGImage> picture;
    // Stays null when the run prints no tree, which the test detects with is_object().
    json tree;
};

ChartScreen chartScreen(int scale, double ppi, const TemporaryFolder& folder)
{
    std::string path = folder.file("chart.png");
    ChildProcessResult run = runChildProcess({ KESTROVA_EXECUTABLE, "--headless", "--scale", std::to_string(scale), "--ppi", std::to_string(ppi),
                                                 "--documents", folder.path(), "--script", "-" },
        "tap \"Eye Chart\"\nwait 0.6\ntap \"OK\"\nwait 0.6\ntree\nscreenshot " + path + "\n");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ChartScreen screen;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, a line that is not JSON gives a discarded value, which is no object
        // and is skipped. If several trees were printed, the last would be kept.
        json tree = json::parse(line, nullptr, false);
        if (tree.is_object() && tree.contains("class"))
            screen.tree = tree;
    }
    std::string bytes = TemporaryFolder::read(path);
    screen.picture = CGImageCreateWithPNGData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return screen;
}

// Averages the three channels: white gives 0 and black 1. Grey 127 gives 1 - 381/765, about 0.502,
// and counts as ink above 0.5; grey 128 gives 0.498 and does not.
double darkness(CGPixel pixel)
{
    return 1 - (pixel.red + pixel.green + pixel.blue) / (3 * 255.0);
}

struct Rows {
    int count { 0 };
    double darkest { 0 };
};

// The rows of a line, around its button's centre, that hold ink darker than mid-grey.
Rows lineRows(const CGImage& screen, double centre, double reach, int scale)
{
    Rows rows;
    int first = -1, last = -1;
    // Points become device pixels here, with the end row excluded. A reach of 4.5 at scale 2
    // covers 9 points, or 18 rows.
    for (auto y = static_cast<size_t>((centre - reach) * scale); y < static_cast<size_t>((centre + reach) * scale); ++y) {
        for (auto x = static_cast<size_t>(lettersLeft * scale); x < static_cast<size_t>(lettersRight * scale); ++x) {
            double ink = darkness(screen.pixelAt(x, y));
            rows.darkest = std::max(rows.darkest, ink);
            if (ink > 0.5) {
                first = first < 0 ? static_cast<int>(y) : first;
                last = static_cast<int>(y);
            }
        }
    }
    // The span from first to last inked row, both included, so light rows between them count too:
    // rows 10 to 14 give 5. Without ink it is 0.
    rows.count = first < 0 ? 0 : last - first + 1;
    return rows;
}

} // namespace

TEST(EyeChartTrueSize, EveryOfferedLineIsItsSizeInWholePixelsAndTheBarSaysWhereToHoldIt)
{
    struct Case {
        int scale;
        double ppi;
        const char* hint;
    } cases[] = { { 1, 96, "Hold at 36 in (91 cm)" }, { 2, 326, "Hold at 21 in (54 cm)" }, { 3, 460, "Hold at 22 in (57 cm)" } };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        TemporaryFolder folder;
        ChartScreen chart = chartScreen(c.scale, c.ppi, folder);
        ASSERT_TRUE(chart.picture);
        ASSERT_TRUE(chart.tree.is_object());
        EXPECT_EQ(chart.picture->width(), static_cast<size_t>(320 * c.scale));
        EXPECT_EQ(chart.picture->height(), static_cast<size_t>(480 * c.scale));
        EXPECT_TRUE(findTitle(chart.tree, c.hint)) << chart.tree.dump();

        for (int line = 0; line < 8; ++line) {
            const json* button = findTitle(chart.tree, titles[line]);
            ASSERT_TRUE(button) << titles[line];
            // Entries 1 and 3 of the frame are the top and the height, so this is the button's
            // vertical centre in points.
            double centre = (*button)["windowFrame"][1].get<double>() + (*button)["windowFrame"][3].get<double>() / 2;
            double nominal = denominators[line] / 4.0;
            // Looks two points beyond the nominal height on either side, so that letters drawn too
            // tall are measured as such and not cut to the expected size.
            Rows rows = lineRows(*chart.picture, centre, nominal / 2 + 2, c.scale);
            double pixels = nominal * c.scale;
            // Five percent, but at least one pixel, because a row count is whole and the nominal
            // height may not be: 20/25 at scale 1 is 6.25 pixels. At scale 3, 20/200 is 150 pixels
            // and may differ by 7.5.
            EXPECT_NEAR(rows.count, pixels, std::max(0.05 * pixels, 1.0)) << titles[line];
            // Exactly 1.0 needs at least one pixel with all three channels at 0; dark grey is not
            // enough.
            EXPECT_EQ(rows.darkest, 1.0) << titles[line] << " in black";
        }
        // Needs no null check, as the loop above has already asserted that this title is found.
        const json* twentyTwenty = findTitle(chart.tree, "20/20");
        double centre = (*twentyTwenty)["windowFrame"][1].get<double>() + (*twentyTwenty)["windowFrame"][3].get<double>() / 2;
        // The loop allows a pixel either way; here the count must be exact: 5, 10 and 15 rows at
        // scales 1, 2 and 3. The reach of 4.5 is again half of 5 points plus 2.
        EXPECT_EQ(lineRows(*chart.picture, centre, 4.5, c.scale).count, 5 * c.scale);
    }
}
