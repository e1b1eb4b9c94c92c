/*
 * Checks the drawn application pictures as the screens rely on them: their names and sizes, the
 * difference between paired states, and the colour and coverage of the board background and the
 * toolbar glyphs. The fixture draws the whole set once into a map keyed by file name, and the
 * tests look pictures up there and decode them where pixels matter. Because the map is shared, a
 * test must leave it unchanged.
 */
#include "content/ApplicationPictures.h"

#include "DecodedPicture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class ApplicationPicturesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the cost of drawing is not paid again for
    // each test.
    static void SetUpTestSuite()
    {
        s_pictures = std::make_unique<std::map<std::string, content::PngBytes>>();
        // The loop variable is a mutable reference so that the bytes can be moved into the map.
        // Two pictures with the same file name would collapse into one entry, and the count in the
        // size test would then fall short.
        for (content::BundlePicture& picture : content::drawApplicationPictures())
            (*s_pictures)[picture.fileName] = std::move(picture.png);
    }
    static void TearDownTestSuite() { s_pictures.reset(); }

    // The lookup throws on an unknown name, where operator[] would quietly add an empty picture to
    // the shared map and upset its count.
    static const content::PngBytes& picture(const std::string& name) { return s_pictures->at(name); }

    static std::unique_ptr<std::map<std::string, content::PngBytes>> s_pictures;
};

std::unique_ptr<std::map<std::string, content::PngBytes>> ApplicationPicturesTest::s_pictures;

}

// The layouts name these pictures and place them by these sizes.
TEST_F(ApplicationPicturesTest, EveryPictureTheScreensNameHasItsSizeInPoints)
{
    const struct {
        const char* name;
        double width;
        double height;
    } expected[] = {
        { "46px-Snellen_chart.png", 320, 460 }, { "46px-Snellen_chart@1x.png", 320, 460 }, { "46px-Snellen_chart@3x.png", 320, 460 },
        { "home_background.png", 320, 460 },
        { "home_about.png", 32, 32 },
        { "home_eye_chart.png", 100, 100 }, { "home_eye_chart_lit.png", 100, 100 },
        { "home_color_plates.png", 100, 100 }, { "home_color_plates_lit.png", 100, 100 },
        { "home_color_ordering.png", 100, 100 }, { "home_color_ordering_lit.png", 100, 100 },
        { "home_illusions.png", 100, 100 }, { "home_illusions_lit.png", 100, 100 },
        { "about_app_icon.png", 72, 72 },
        { "about_promotion_1.png", 57, 57 }, { "about_promotion_2.png", 57, 57 }, { "about_promotion_3.png", 57, 57 },
        { "about_promotion_4.png", 57, 57 }, { "about_promotion_5.png", 57, 57 },
        { "btn_play.png", 24, 24 }, { "btn_pause.png", 24, 24 }, { "btn_home.png", 24, 24 }, { "btn_list.png", 24, 24 },
        { "btn_previous.png", 24, 24 }, { "btn_next.png", 24, 24 }, { "btn_back.png", 24, 24 }, { "btn_settings.png", 24, 24 },
        { "chart_viewing_distance.png", 280, 110 },
        { "color_order_background.png", 320, 480 },
        { "color_order_toolbar.png", 104, 480 },
        { "color_order_back.png", 64, 64 }, { "color_order_result.png", 64, 64 },
        { "app_icon_16.png", 16, 16 }, { "app_icon_32.png", 32, 32 }, { "app_icon_48.png", 48, 48 }, { "app_icon_64.png", 64, 64 },
        { "app_icon_128.png", 128, 128 }, { "app_icon_192.png", 192, 192 }, { "app_icon_256.png", 256, 256 },
        { "app_icon_512.png", 512, 512 },
    };
    // Together with the lookup of each name below, equal counts mean that the drawn set is exactly
    // this list, so a new picture also needs a row here.
    EXPECT_EQ(s_pictures->size(), std::size(expected));
    for (const auto& entry : expected) {
        // These are assertions because the lines after them need the picture: a missing name would
        // throw in the lookup, and a failed decode has no usable size.
        ASSERT_TRUE(s_pictures->count(entry.name)) << entry.name;
        DecodedPicture decoded(picture(entry.name));
        ASSERT_TRUE(decoded.isValid()) << entry.name;
        // Sizes in points are pixels divided by the scale read from the file's density: 960 pixels
        // at scale 3 make 320 points. The scale is rounded to hundredths when decoded, so an exact
        // comparison works.
        EXPECT_EQ(decoded.width() / decoded.scale(), entry.width) << entry.name;
        EXPECT_EQ(decoded.height() / decoded.scale(), entry.height) << entry.name;
    }
}

TEST_F(ApplicationPicturesTest, LitEntriesAndThePlayPauseGlyphsLookDifferent)
{
    // The comparison is between encoded files, so no decoding is needed here.
    for (const char* entry : { "home_eye_chart", "home_color_plates", "home_color_ordering", "home_illusions" })
        EXPECT_NE(picture(std::string(entry) + ".png"), picture(std::string(entry) + "_lit.png")) << entry;
    EXPECT_NE(picture("btn_play.png"), picture("btn_pause.png"));
}

// The board's background sits under every point outside the blocks, so it is opaque
// everywhere, and it is grey, so that it does not tint how the blocks' colours look.
TEST_F(ApplicationPicturesTest, ColourOrderingBackgroundIsOpaqueNeutralGrey)
{
    DecodedPicture background(picture("color_order_background.png"));
    ASSERT_TRUE(background.isValid());
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            std::uint32_t pixel = background.pixel(x, y);
            // An assertion ends the test at the first wrong pixel instead of reporting one failure
            // for every pixel of the picture. Full alpha also means that premultiplication has not
            // altered the channels compared next.
            ASSERT_EQ(pixel >> 24, 0xffu) << x << "," << y;
            unsigned red = (pixel >> 16) & 0xff;
            unsigned green = (pixel >> 8) & 0xff;
            unsigned blue = pixel & 0xff;
            ASSERT_TRUE(red == green && green == blue) << "tinted at " << x << "," << y;
        }
    }
}

// Toolbar glyphs are white shapes on a clear ground, so that they sit on any bar.
TEST_F(ApplicationPicturesTest, ToolbarGlyphsAreWhiteOnClear)
{
    for (const char* name : { "btn_play.png", "btn_pause.png", "btn_home.png", "btn_list.png", "btn_previous.png",
             "btn_next.png", "btn_back.png", "btn_settings.png" }) {
        DecodedPicture glyph(picture(name));
        ASSERT_TRUE(glyph.isValid()) << name;
        int covered = 0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                std::uint32_t pixel = glyph.pixel(x, y);
                unsigned alpha = pixel >> 24;
                // Premultiplied white has every channel equal to its alpha.
                ASSERT_EQ(pixel & 0xff, alpha) << name;
                // Only pixels more than half covered count, so faint antialiased edges do not add
                // to the share.
                covered += alpha > 128;
            }
        }
        double share = double(covered) / (glyph.width() * glyph.height());
        // The bounds catch a glyph that came out nearly empty or as a filled block. In a picture
        // of 48 by 48, which has 2304 pixels, between 231 and 1612 covered pixels pass.
        EXPECT_GT(share, 0.1) << name;
        EXPECT_LT(share, 0.7) << name;
        EXPECT_EQ(glyph.pixel(0, 0) >> 24, 0u) << name << " has no clear margin";
    }
}
