/*
 * Draws illusions, encodes them as PNG and decodes them again, so that sizes, densities and
 * colours are measured on finished pixels. One parameterised suite visits the catalogue by index,
 * the row tests compare the generated rows with the catalogue in the same order, and the measuring
 * tests find their illusion by title. Positions are given in points and become pixels through the
 * shared scale.
 */
#include "DecodedPicture.h"
#include "content/illusions/IllusionCatalogue.h"
#include "content/illusions/IllusionDrawing.h"
#include "content/illusions/IllusionRenderer.h"
#include "content/illusions/Illusions.h"
#include "content/illusions/ShapeIllusions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

using namespace content;
using namespace content::illusions;

namespace {

constexpr int kScale = 2;
// In pixels per metre, the unit of pHYs: at 72 points to the inch, two pixels a point are 144 an
// inch, and 144 / 0.0254 gives 5669 after rounding.
constexpr std::uint32_t kTwoPixelsPerPoint = 5669;

const IllusionEntry& entryTitled(const std::string& title)
{
    // Static, because the function returns a reference into it that must outlive the call.
    static const auto catalogue = illusionCatalogue();
    auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const IllusionEntry& entry) { return entry.title == title; });
    // An unknown title throws, which fails the test at the lookup instead of dereferencing the end
    // iterator.
    if (found == catalogue.end())
        throw std::runtime_error("no illusion titled " + title);
    return *found;
}

PngBytes pictureOf(DrawFunction draw)
{
    // A drawing that yields no canvas becomes empty bytes.
    auto canvas = renderPicture(draw);
    return canvas ? canvas->png() : PngBytes {};
}


std::uint32_t pixelAt(const DecodedPicture& picture, double xPoints, double yPoints)
{
    // The casts drop the fraction, so 243.2 points become 486.4 and then pixel row 486.
    return picture.pixel(static_cast<int>(xPoints * kScale), static_cast<int>(yPoints * kScale));
}

int sentences(const std::string& text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A mark counts only before a space or at the end of the text: "1.5" adds nothing and
        // "..." adds one.
        bool ends = text[i] == '.' || text[i] == '?' || text[i] == '!';
        if (ends && (i + 1 == text.size() || text[i + 1] == ' '))
            ++count;
    }
    return count;
}

// The share of pixels that differ from the picture's most common colour.
double shareOffBackground(const DecodedPicture& picture)
{
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    // Holds the number of pixels of the commonest colour, not the colour itself.
    int background = 0;
    for (auto [colour, count] : counts)
        background = std::max(background, count);
    int total = picture.width() * picture.height();
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // nearly every picture.
    return double(total - background) / total;
}

}

class IllusionEntryTest : public ::testing::TestWithParam<int> {
protected:
    const IllusionEntry& entry() const
    {
        static const auto catalogue = illusionCatalogue();
        // The parameter counts from 0, and at() throws if it runs past the catalogue.
        return catalogue.at(GetParam());
    }
};

TEST_P(IllusionEntryTest, PictureFitsThePageAtTwiceItsSizeAndShowsSomething)
{
    auto canvas = renderPicture(entry().draw);
    ASSERT_TRUE(canvas) << entry().title << " left Cairo in an error state";
    DecodedPicture picture(canvas->png());
    ASSERT_TRUE(picture.isValid());
    EXPECT_LE(picture.width(), 320 * kScale);
    EXPECT_LE(picture.height(), 460 * kScale);
    // The two limits above are the page; these are the exact size, 600 by 800 pixels. Of those
    // 480,000 pixels, more than 2,400 must differ from the background.
    EXPECT_EQ(picture.width(), 300 * kScale);
    EXPECT_EQ(picture.height(), 400 * kScale);
    EXPECT_GT(shareOffBackground(picture), 0.005) << entry().title;
}

TEST_P(IllusionEntryTest, IconIsAboutFortyFourPointsHighAndOnePointSevenTimesAsWide)
{
    auto canvas = renderIcon(entry());
    ASSERT_TRUE(canvas) << entry().title << " left Cairo in an error state";
    DecodedPicture icon(canvas->png());
    ASSERT_TRUE(icon.isValid());
    EXPECT_NEAR(icon.height() / double(kScale), 44, 1);
    // An icon 88 pixels high may be 148 to 151 pixels wide.
    EXPECT_NEAR(double(icon.width()) / icon.height(), 1.7, 0.02);
    EXPECT_GT(shareOffBackground(icon), 0.02) << entry().title;
}

TEST_P(IllusionEntryTest, HasAShortTitleAndADescriptionOfTwoToFourSentences)
{
    std::string title = entry().title;
    std::string description = entry().description;
    EXPECT_FALSE(title.empty());
    // The size is in bytes, so an accented letter in UTF-8 counts as two.
    EXPECT_LE(title.size(), 24u) << title;
    int count = sentences(description);
    EXPECT_GE(count, 2) << title;
    EXPECT_LE(count, 4) << title;
    EXPECT_EQ(description.back(), '.') << title;
}

// The range is read from the catalogue when the tests are registered, so a new entry is tested
// without a change here. Names start at pk1 for index 0, matching the rows' keys.
INSTANTIATE_TEST_SUITE_P(EveryIllusion, IllusionEntryTest,
    ::testing::Range(0, static_cast<int>(illusionCatalogue().size())),
    [](const ::testing::TestParamInfo<int>& param) { return "pk" + std::to_string(param.param + 1); });

TEST(IllusionRowsTest, CarryEveryIllusionWithItsKindKeyTextsAndDensePictures)
{
    auto rows = drawIllusions();
    auto catalogue = illusionCatalogue();
    // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(rows.size(), catalogue.size());
    std::map<int, int> perKind;
    std::set<std::string> titles;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        EXPECT_EQ(row.pk, static_cast<int>(i) + 1);
        EXPECT_EQ(row.type, static_cast<int>(catalogue[i].kind));
        EXPECT_EQ(row.title, catalogue[i].title);
        EXPECT_EQ(row.description, catalogue[i].description);
        ++perKind[row.type];
        titles.insert(row.title);
        // Both pictures say they are drawn at two pixels per point.
        auto density = std::make_pair(kTwoPixelsPerPoint, kTwoPixelsPerPoint);
        // A picture without the chunk gives an empty optional, which never equals a pair.
        EXPECT_EQ(pngDensity(row.image), density) << row.title;
        EXPECT_EQ(pngDensity(row.icon), density) << row.title;
    }
    EXPECT_GE(rows.size(), 40u);
    EXPECT_GE(perKind[1], 10);
    EXPECT_GE(perKind[2], 16);
    EXPECT_GE(perKind[3], 10);
    // Looking up kinds 1 to 3 above has already inserted any that were absent, so a size of 3
    // rules out other kinds, while the minimums prove these are present.
    EXPECT_EQ(perKind.size(), 3u) << "only kinds 1 to 3";
    // The set drops duplicates, so equal sizes mean unique titles; the lookup by title returns the
    // first match and relies on this.
    EXPECT_EQ(titles.size(), rows.size());
}

TEST(IllusionRowsTest, TexturedPicturesAreTheSameOnEveryRun)
{
    for (const char* title : { "Chubb Illusion", "Fraser Spiral" })
        EXPECT_EQ(pictureOf(entryTitled(title).draw), pictureOf(entryTitled(title).draw)) << title;
}

TEST(IllusionMeasureTest, SimultaneousContrastGreysAreOneValue)
{
    DecodedPicture picture(pictureOf(entryTitled("Simultaneous Contrast").draw));
    std::uint32_t onDark = pixelAt(picture, 75, 100);
    // The mask removes alpha, leaving the colour alone.
    EXPECT_EQ(onDark & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(pixelAt(picture, 225, 100), onDark);
    // Both ends of the bar across the gradient, where the surrounds differ most.
    EXPECT_EQ(pixelAt(picture, 25, 300), onDark);
    EXPECT_EQ(pixelAt(picture, 275, 300), onDark);
    // The surrounds must differ, or equal greys would show nothing.
    EXPECT_NE(pixelAt(picture, 10, 100), pixelAt(picture, 290, 100));
}

TEST(IllusionMeasureTest, CheckerSquaresAAndBAreOneValue)
{
    DecodedPicture picture(pictureOf(entryTitled("Checker Shadow").draw));
    // Beside the letters, inside squares A (a dark square in the light) and B (a light one in shadow).
    for (double dx : { -11.0, 11.0 }) {
        std::uint32_t a = pixelAt(picture, 102 + dx, 200);
        std::uint32_t b = pixelAt(picture, 174 + dx, 243.2);
        EXPECT_EQ(a & 0xFFFFFF, 0x787878u);
        EXPECT_EQ(b, a);
    }
    // B's light neighbour outside the shadow shows the grey a light square has in the light.
    EXPECT_EQ(pixelAt(picture, 174, 156.8) & 0xFFFFFF, 0xC8C8C8u);
}

// The extent of the dark run of pixels on one picture row, in pixels.
std::pair<int, int> darkRun(const DecodedPicture& picture, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.darkness(x, y) > 0.5) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // Both ends are inclusive, and a row with nothing dark gives -1 for both.
    return { first, last };
}

TEST(IllusionMeasureTest, MullerLyerShaftsAreEqualAndPartOfTheFigure)
{
    // The shafts are drawn alone so that nothing else in the figure can lengthen the runs
    // measured.
    DecodedPicture alone(pictureOf([](cairo_t* cr) {
        paintBackground(cr, 0xFFFFFF);
        drawMullerLyerShafts(cr);
    }));
    DecodedPicture figure(pictureOf(entryTitled("Müller-Lyer").draw));

    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < alone.height(); ++y) {
        auto run = darkRun(alone, y);
        if (run.first < 0)
            continue;
        runs.push_back(run);
        for (int x = run.first; x <= run.second; ++x)
            ASSERT_GT(figure.darkness(x, y), 0.5) << "shaft pixel " << x << "," << y << " missing from the figure";
    }
    // Two shafts, three points thick; every row of both spans the same pixels.
    ASSERT_EQ(runs.size(), 12u);
    for (auto run : runs)
        EXPECT_EQ(run, runs.front());
    // Inclusive ends need the added 1: the run is 320 pixels long.
    EXPECT_EQ(runs.front().second - runs.front().first + 1, 160 * kScale);
}

TEST(IllusionMeasureTest, CafeWallMortarRowsAreExactlyLevel)
{
    DecodedPicture picture(pictureOf(entryTitled("Café Wall").draw));
    int mortarRows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int mortar = 0;
        for (int x = 0; x < picture.width(); ++x)
            mortar += (picture.pixel(x, y) & 0xFFFFFF) == 0x808080;
        // A row of pixels is mortar from edge to edge or has no mortar at all.
        EXPECT_TRUE(mortar == 0 || mortar == picture.width()) << "row " << y << " has " << mortar << " mortar pixels";
        // Counts full rows only; the joints alone give 13 * 2 * 2 = 52.
        mortarRows += mortar == picture.width();
    }
    // Thirteen joints of 2 points between fourteen rows of tiles, plus the margins above and below.
    EXPECT_GE(mortarRows, 13 * 2 * kScale);
}
