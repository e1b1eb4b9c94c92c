/*
 * Checks the dot packer by count, coverage and radius on two disc sizes, holds the drawn plate
 * rows against the catalogue's plates, and on request writes each plate as four kinds of vision
 * see it. The row test pairs the two lists by index, so both must come in the same order. Pictures
 * are judged by decoding their PNG bytes and testing bounds, not by comparing with stored images,
 * so the drawing may change within those bounds.
 */
#include "VisionScience/colour/DichromacySimulation.h"
#include "content/plates/ColorTestPlates.h"
#include "content/plates/DotPacking.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRenderer.h"

#include "DecodedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace content;

TEST(PlateDotPacking, FillsTheDiscLikeTheReferenceRuns)
{
    struct Case {
        double radius;
        double minRadius;
        double maxRadius;
        double gap;
        std::size_t fewest;
        std::size_t most;
    };
    // Reference runs gave 843 dots (coverage 0.635) and 527 dots (0.614).
    const Case cases[] = { { 280, 3, 12, 1.5, 700, 1000 }, { 140, 2, 7, 1, 430, 650 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        plates::DotPackingParameters parameters;
        parameters.plateRadius = c.radius;
        parameters.minRadius = c.minRadius;
        parameters.maxRadius = c.maxRadius;
        parameters.gap = c.gap;
        // A fixed seed keeps the random placement out of the verdict: a count outside the range
        // then points to a change in the packer or its parameters.
        parameters.seed = 7;
        std::vector<plates::Dot> dots = plates::packDots(parameters);
        EXPECT_GE(dots.size(), c.fewest);
        EXPECT_LE(dots.size(), c.most);
        // Both reference coverages, 0.635 and 0.614, lie well inside the open range from 0.58 to
        // 0.70.
        double coverage = plates::dotCoverage(dots, c.radius);
        EXPECT_GT(coverage, 0.58);
        EXPECT_LT(coverage, 0.70);
        for (const plates::Dot& d : dots) {
            EXPECT_GE(d.radius, c.minRadius);
            EXPECT_LE(d.radius, c.maxRadius);
        }
        // Only the seed differs from the run above, so a packer that ignored it would put its
        // first dot at the same x and fail here.
        parameters.seed = 8;
        EXPECT_NE(plates::packDots(parameters)[0].x, dots[0].x);
    }
}

TEST(PlateRows, PicturesFitThePageAndIconsTheListRow)
{
    std::vector<ColorTestRow> rows = drawColorTestPlates();
    std::vector<plates::Plate> plates = plates::allPlates();
    // This has to stop the test, because the loop indexes both lists with one counter.
    ASSERT_EQ(rows.size(), plates.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].pk);
        EXPECT_EQ(rows[i].pk, plates[i].pk);
        EXPECT_EQ(rows[i].type, static_cast<int>(plates[i].kind));
        EXPECT_EQ(rows[i].correctAnswer, plates[i].correctAnswer);
        EXPECT_EQ(rows[i].description, plates[i].description);

        DecodedPicture picture(rows[i].image);
        ASSERT_TRUE(picture.isValid());
        EXPECT_EQ(picture.scale(), 2.0);
        // At two pixels per point, 600 pixels make 300 points.
        EXPECT_LE(picture.width(), 600);
        EXPECT_LE(picture.height(), 600);
        EXPECT_GE(picture.height(), 500);
        // Drawn to the middle, on white at the corners like the page.
        EXPECT_EQ(picture.darkness(1, 1), 0.0);
        // Every fifth pixel each way is enough to find a dark one: a 600 by 600 picture takes
        // 14400 samples in place of 360000.
        double darkest = 0;
        for (int y = 0; y < picture.height(); y += 5) {
            for (int x = 0; x < picture.width(); x += 5)
                darkest = std::max(darkest, picture.darkness(x, y));
        }
        EXPECT_GT(darkest, 0.2);

        DecodedPicture icon(rows[i].icon);
        ASSERT_TRUE(icon.isValid());
        EXPECT_EQ(icon.scale(), 2.0);
        EXPECT_EQ(icon.height(), 120);
    }
}

// Set KESTROVA_PLATE_VIEWS to a folder to have every plate written there as normal
// vision and the three dichromacies see it, for looking at.
TEST(PlateRows, WritesSimulatedViewsWhenAsked)
{
    const char* folder = std::getenv("KESTROVA_PLATE_VIEWS");
    if (!folder)
        GTEST_SKIP() << "KESTROVA_PLATE_VIEWS not set";
    std::filesystem::create_directories(folder);
    const char* names[] = { "normal", "protan", "deutan", "tritan" };
    for (const plates::Plate& plate : plates::allPlates()) {
        for (int view = 0; view < 4; ++view) {
            plates::ColourView seen;
            if (view > 0) {
                // View 0 keeps the empty function. Views 1 to 3 become enumerators 0 to 2, so the
                // enumeration must keep the order of the last three names or the files are
                // mislabelled.
                auto deficiency = static_cast<colour::Deficiency>(view - 1);
                seen = [deficiency](const colour::LinearRgb& c) { return colour::simulate(deficiency, c); };
            }
            PngBytes png = plates::renderPlate(plate, 300, 2, seen);
            std::string path = std::string(folder) + "/plate" + std::to_string(plate.pk) + "-" + names[view] + ".png";
            // The stream is a temporary, destroyed at the end of this statement. That flushes and
            // closes the file before its size is read below.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            DecodedPicture written(png);
            EXPECT_TRUE(written.isValid() && std::filesystem::file_size(path) == png.size()) << path;
        }
    }
}
