/*
 * Checks how TextLayout measures and draws text: wrapping, truncation, limits on width, height and
 * lines, alignment, font substitution and shutdown. pangoSize lays text out with a Pango layout of
 * its own, and measuring tests compare against it or against multiples of lineHeight. The drawing
 * tests paint into a display context and search its snapshot for ink. The exact comparisons need
 * matching font options on both sides, and the results depend on the fonts installed.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/TextLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

namespace {

const std::string hint = "Double tap image to show Description";
const std::string paragraph = "The quick brown fox jumps over the lazy dog while the five boxing wizards jump quickly.";

// What Pango itself says, laid out independently of the module.
CGSize pangoSize(const std::string& text, const TextFont& font, int widthInPoints)
{
    // The default font map belongs to Pango and is not released here; the context and the layout
    // are owned and released below.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without metrics hinting and rounded glyph positions, advances stay fractional. Rounded ones
    // could add up to whole points of difference over a line, and the exact comparisons would
    // fail.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is taken as device units; the ordinary size would be scaled by the font
    // map's resolution.
    pango_font_description_set_absolute_size(description, font.pointSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.c_str(), -1);
    if (widthInPoints > 0) {
        pango_layout_set_width(layout, widthInPoints * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Extents come in 1/1024 of a unit. Rounding up gives whole points that hold the text: 153700
    // / 1024 = 150.1 becomes 151.
    CGSize size { std::ceil(static_cast<CGFloat>(logical.width) / PANGO_SCALE), std::ceil(static_cast<CGFloat>(logical.height) / PANGO_SCALE) };
    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    return size;
}

TEST(TextLayoutTests, TheSystemFontIsAnInstalledSansFamily)
{
    TextFont font = TextLayout::systemFont(14, false);
    EXPECT_EQ(font.family, "Liberation Sans");
    EXPECT_EQ(font.pointSize, 14);
    EXPECT_FALSE(font.bold);
    EXPECT_TRUE(TextLayout::systemFont(17, true).bold);
}

TEST(TextLayoutTests, OneLineMeasuresAsPangoLaysItOut)
{
    TextFont font = TextLayout::systemFont(12, false);
    // 2147483648 is 2^31, more than Pango's int width can hold even before scaling, so it has to
    // act as no limit.
    CGSize size = TextLayout::measureLine(hint, font, 2147483648.0f, TextLineBreak::WordWrap);
    EXPECT_EQ(size, pangoSize(hint, font, 0));
    // The comparison alone would pass if both sides were wrong alike, for instance zero; this
    // range rules that out.
    EXPECT_GT(size.width, 150);
    EXPECT_LT(size.width, 260);
    EXPECT_EQ(size.height, TextLayout::lineHeight(font));
}

TEST(TextLayoutTests, WrappedTextMeasuresAsPangoLaysItOut)
{
    TextFont bold = TextLayout::systemFont(17, true);
    for (int width : { 300, 200, 120, 45 }) {
        CGSize size = TextLayout::measure(paragraph, bold, CGSizeMake(static_cast<CGFloat>(width), 2147483648.0f), TextLineBreak::WordWrap);
        CGSize pango = pangoSize(paragraph, bold, width);
        EXPECT_EQ(size.height, pango.height) << "width " << width;
        // Pango counts the blank a line was broken at; the measured width leaves it out.
        EXPECT_LE(size.width, pango.width) << "width " << width;
        // Allows for that one blank at 17 points and for rounding up to whole points.
        EXPECT_GE(size.width, pango.width - 6) << "width " << width;
        EXPECT_LE(size.width, width);
    }
    CGFloat line = TextLayout::lineHeight(bold);
    CGSize narrow = TextLayout::measure(paragraph, bold, CGSizeMake(120, 1e9f), TextLineBreak::WordWrap);
    EXPECT_GE(narrow.height, 4 * line - 1) << "several lines";
}

TEST(TextLayoutTests, EmptyTextMeasuresNothing)
{
    TextFont font = TextLayout::systemFont(14, false);
    EXPECT_EQ(TextLayout::measure("", font, CGSizeMake(300, 1e9f), TextLineBreak::WordWrap), CGSizeZero);
    EXPECT_EQ(TextLayout::measureLine("", font, 300, TextLineBreak::TailTruncation), CGSizeZero);
}

TEST(TextLayoutTests, HeightLimitKeepsWholeLines)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGFloat line = TextLayout::lineHeight(font);
    CGSize all = TextLayout::measure(paragraph, font, CGSizeMake(100, 1e9f), TextLineBreak::WordWrap);
    // Makes sure the limits below really cut something: the text needs more than three lines.
    ASSERT_GT(all.height, 3 * line);
    // 2.5 lines leave room for two whole ones; the half line is dropped, not counted in part.
    CGSize two = TextLayout::measure(paragraph, font, CGSizeMake(100, 2.5f * line), TextLineBreak::WordWrap);
    EXPECT_NEAR(two.height, 2 * line, 1);
    // The last argument limits the number of lines; 3 must give the same height as room for 3.2
    // lines.
    EXPECT_EQ(TextLayout::measure(paragraph, font, CGSizeMake(100, 1e9f), TextLineBreak::WordWrap, 3).height,
        TextLayout::measure(paragraph, font, CGSizeMake(100, 3.2f * line), TextLineBreak::WordWrap).height);
    EXPECT_NEAR(TextLayout::measure(paragraph, font, CGSizeMake(100, 1), TextLineBreak::WordWrap).height, line, 1) << "at least one line";
}

// A label of two lines that truncates keeps both lines and shortens the second.
TEST(TextLayoutTests, TruncationKeepsEveryLineThatFits)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGFloat line = TextLayout::lineHeight(font);
    for (TextLineBreak mode : { TextLineBreak::TailTruncation, TextLineBreak::HeadTruncation, TextLineBreak::MiddleTruncation }) {
        CGSize two = TextLayout::measure(paragraph, font, CGSizeMake(200, 1e9f), mode, 2);
        EXPECT_NEAR(two.height, 2 * line, 1) << static_cast<int>(mode);
        EXPECT_LE(two.width, 200);
        // No line count here: the height alone has to arrive at the same two lines.
        CGSize byHeight = TextLayout::measure(paragraph, font, CGSizeMake(200, 2.5f * line), mode);
        EXPECT_EQ(byHeight.height, two.height) << static_cast<int>(mode);
    }
}

struct SingleLineCase {
    TextLineBreak mode;
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
};

class TextLayoutSingleLineTests : public testing::TestWithParam<SingleLineCase> { };

TEST_P(TextLayoutSingleLineTests, StaysWithinTheWidthOnOneLine)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGFloat line = TextLayout::lineHeight(font);
    CGSize natural = TextLayout::measureLine(paragraph, font, 1e9f, GetParam().mode);
    EXPECT_EQ(natural.height, line);
    CGSize cut = TextLayout::measureLine(paragraph, font, 150, GetParam().mode);
    EXPECT_LE(cut.width, 150);
    // The lower bound shows the line is still well filled; it is loose because word wrap cuts at
    // the end of a word, short of 150.
    EXPECT_GT(cut.width, 100);
    EXPECT_EQ(cut.height, line);
}

INSTANTIATE_TEST_SUITE_P(Modes, TextLayoutSingleLineTests,
    testing::Values(SingleLineCase { TextLineBreak::WordWrap, "WordWrap" }, SingleLineCase { TextLineBreak::CharacterWrap, "CharacterWrap" },
        SingleLineCase { TextLineBreak::Clip, "Clip" }, SingleLineCase { TextLineBreak::HeadTruncation, "Head" },
        SingleLineCase { TextLineBreak::TailTruncation, "Tail" }, SingleLineCase { TextLineBreak::MiddleTruncation, "Middle" }),
    [](const testing::TestParamInfo<SingleLineCase>& param) { return std::string(param.param.name); });

TEST(TextLayoutTests, WordWrapOnOneLineKeepsWholeWords)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGFloat twoWords = TextLayout::measureLine("Hello there", font, 1e9f, TextLineBreak::Clip).width;
    CGFloat oneWord = TextLayout::measureLine("Hello", font, 1e9f, TextLineBreak::Clip).width;
    // Five points too few for both words: word wrap drops the second one whole, along with the
    // blank before it, while Clip cuts inside it and fills the width exactly.
    EXPECT_EQ(TextLayout::measureLine("Hello there", font, twoWords - 5, TextLineBreak::WordWrap).width, oneWord);
    EXPECT_EQ(TextLayout::measureLine("Hello there", font, twoWords - 5, TextLineBreak::Clip).width, twoWords - 5);
}

// The horizontal extent of the ink in a display context.
std::pair<int, int> inkColumns(CGContext& context)
{
    Ref<CGImage> image = CGBitmapContextCreateImage(context);
    // Both stay -1 when there is no ink. Alpha up to 128 is ignored as the faint edge of a glyph.
    // Columns are pixels, so twice the points at scale 2.
    int left = -1, right = -1;
    for (size_t x = 0; x < image->width(); ++x) {
        for (size_t y = 0; y < image->height(); ++y) {
            if (image->pixelAt(x, y).alpha > 128) {
                if (left < 0)
                    left = static_cast<int>(x);
                right = static_cast<int>(x);
            }
        }
    }
    return { left, right };
}

TEST(TextLayoutTests, DrawsInTheFillColourAlignedInTheRectangle)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGFloat width = TextLayout::measureLine("Kestrova", font, 1e9f, TextLineBreak::Clip).width;
    std::pair<int, int> ink[3];
    TextAlignment alignments[] = { TextAlignment::Left, TextAlignment::Center, TextAlignment::Right };
    for (int i = 0; i < 3; ++i) {
        RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(200, 20), 2);
        context->setFillColor({ 0, 0, 1, 1 });
        TextLayout::draw(*context, "Kestrova", font, CGRectMake(0, 0, 200, 20), TextLineBreak::TailTruncation, alignments[i], 1);
        ink[i] = inkColumns(*context);
        ASSERT_GE(ink[i].first, 0) << "something was drawn";
        EXPECT_LE(ink[i].second - ink[i].first, 2 * width + 2);
        if (i == 0) {
            Ref<CGImage> image = CGBitmapContextCreateImage(*context);
            // Glyph edges are partly transparent, so only a pixel fully inside a stroke is opaque
            // blue; one match is enough.
            bool blue = false;
            for (size_t x = 0; x < image->width() && !blue; ++x) {
                for (size_t y = 0; y < image->height() && !blue; ++y)
                    blue = image->pixelAt(x, y) == CGPixel { 0, 0, 255, 255 };
            }
            EXPECT_TRUE(blue);
        }
    }
    // The 200 points are 400 pixels: left ink starts near 0, centred ink has its middle near 200
    // and right ink ends near 400.
    EXPECT_LT(ink[0].first, 6);
    EXPECT_NEAR((ink[1].first + ink[1].second) / 2.0, 200, 6);
    EXPECT_GT(ink[2].second, 400 - 6);
}

TEST(TextLayoutTests, DrawsNothingOutsideTheLinesThatFit)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGFloat line = TextLayout::lineHeight(font);
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(100, 100), 1);
    TextLayout::draw(*context, paragraph, font, CGRectMake(0, 0, 100, 2 * line), TextLineBreak::WordWrap, TextAlignment::Left);
    Ref<CGImage> image = CGBitmapContextCreateImage(*context);
    bool inkBelow = false;
    // Starts one row past the two lines: with a line of 16, rows 33 to 99 are read, and even the
    // faintest alpha counts as ink.
    for (size_t y = static_cast<size_t>(2 * line) + 1; y < 100; ++y) {
        for (size_t x = 0; x < 100; ++x)
            inkBelow = inkBelow || image->pixelAt(x, y).alpha;
    }
    EXPECT_FALSE(inkBelow);
}

TEST(TextLayoutTests, FontsResolveToTheClosestInstalledFace)
{
    TextFont georgia = TextLayout::installedFont("Georgia", true, false, 24);
    EXPECT_EQ(georgia, TextLayout::installedFont("serif", true, false, 24)) << "an installed serif bold stands in";
    EXPECT_TRUE(georgia.bold);
    EXPECT_EQ(georgia.pointSize, 24);
    TextFont unknown = TextLayout::installedFont("NoSuchFamilyAnywhere", false, false, 10);
    // The result carries the name of the family found, not the one asked for.
    EXPECT_FALSE(unknown.family.empty());
    EXPECT_NE(unknown.family, "NoSuchFamilyAnywhere");
}

TEST(TextLayoutTests, ShutdownReleasesAndTextWorksAgainAfterwards)
{
    TextFont font = TextLayout::systemFont(14, false);
    CGSize before = TextLayout::measureLine(hint, font, 1e9f, TextLineBreak::Clip);
    // The font was made before the shutdown and is used after it, so it must not refer to anything
    // released here.
    TextLayout::shutdown();
    EXPECT_EQ(TextLayout::measureLine(hint, font, 1e9f, TextLineBreak::Clip), before);
}

} // namespace
