#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <gtest/gtest.h>

namespace {

TEST(UIFontTests, SystemFontsAreTheSansFamily)
{
    EXPECT_EQ(UIFont::systemFontSize(), 14);
    Ref<UIFont> regular = UIFont::systemFontOfSize(UIFont::systemFontSize());
    EXPECT_EQ(regular->familyName(), "Liberation Sans");
    EXPECT_EQ(regular->pointSize(), 14);
    EXPECT_FALSE(regular->isBold());
    EXPECT_EQ(regular->fontName(), "LiberationSans");
    Ref<UIFont> bold = UIFont::boldSystemFontOfSize(UIFont::systemFontSize() + 3);
    EXPECT_EQ(bold->familyName(), "Liberation Sans");
    EXPECT_EQ(bold->pointSize(), 17);
    EXPECT_TRUE(bold->isBold());
    EXPECT_EQ(bold->fontName(), "LiberationSans-Bold");
}

struct NameCase {
    const char* name;
    const char* family;
    bool bold;
    bool italic;
};

class UIFontNameTests : public testing::TestWithParam<NameCase> { };

TEST_P(UIFontNameTests, PostScriptNamesResolveToAnInstalledFamilyAndFace)
{
    Ref<UIFont> font = UIFont::fontWithName(GetParam().name, 24);
    EXPECT_EQ(font->fontName(), GetParam().name);
    EXPECT_EQ(font->familyName(), GetParam().family);
    EXPECT_EQ(font->isBold(), GetParam().bold);
    EXPECT_EQ(font->textFont().italic, GetParam().italic);
    EXPECT_EQ(font->pointSize(), 24);
}

// The families fontconfig picks from the fonts the set-up script installs.
INSTANTIATE_TEST_SUITE_P(Names, UIFontNameTests,
    testing::Values(
        NameCase { "Georgia-Bold", "DejaVu Serif", true, false },
        NameCase { "Georgia", "DejaVu Serif", false, false },
        NameCase { "Helvetica", "Liberation Sans", false, false },
        NameCase { "Helvetica-BoldOblique", "Liberation Sans", true, true },
        NameCase { "TimesNewRomanPS-BoldMT", "Liberation Serif", true, false },
        NameCase { "Courier-Bold", "Liberation Mono", true, false },
        NameCase { "DejaVuSans", "DejaVu Sans", false, false }));

TEST(UIFontTests, AnUnknownNameStillGivesAnInstalledFont)
{
    Ref<UIFont> font = UIFont::fontWithName("NoSuchFont-Bold", 12);
    EXPECT_FALSE(font->familyName().empty());
    EXPECT_NE(font->familyName(), "NoSuchFont");
    EXPECT_TRUE(font->isBold());
    EXPECT_GT(sizeWithFont("OK", font, 100.0f, UILineBreakMode::TailTruncation).width, 0);
}

TEST(UIFontTests, LineHeightGrowsWithTheSize)
{
    CGFloat small = UIFont::systemFontOfSize(12)->lineHeight();
    CGFloat large = UIFont::systemFontOfSize(24)->lineHeight();
    EXPECT_GE(small, 12);
    EXPECT_NEAR(large, 2 * small, 2);
    EXPECT_EQ(sizeWithFont("Kestrova", UIFont::systemFontOfSize(12), 1000.0f, UILineBreakMode::WordWrap).height, small);
}

} // namespace
