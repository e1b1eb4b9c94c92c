/*
 * Checks how font names and sizes turn into installed fonts. The system fonts are expected under
 * exact names, while fonts asked for by PostScript name are compared with fontconfig's own choice
 * for the same family and face, so those tests hold whichever fonts are installed. The other tests
 * cover unknown names and line heights.
 */
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <fontconfig/fontconfig.h>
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

// The family fontconfig itself picks for a family name and face, whatever fonts are installed.
std::string fontconfigFamily(const char* family, bool bold, bool italic)
{
    // Both substitutions have to run before the match: they apply the configured aliases and fill
    // in the properties left open, without which FcFontMatch may choose wrongly.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string chosen;
    FcChar8* name = nullptr;
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed.
    // With no match the result stays empty.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        chosen = reinterpret_cast<const char*>(name);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return chosen;
}

struct NameCase {
    const char* name;
    // What the name means: the family asked for and the face.
    const char* family;
    bool bold;
    bool italic;
};

class UIFontNameTests : public testing::TestWithParam<NameCase> { };

TEST_P(UIFontNameTests, PostScriptNamesResolveToAnInstalledFamilyAndFace)
{
    Ref<UIFont> font = UIFont::fontWithName(GetParam().name, 24);
    // The font keeps the name it was asked for, even where the family is a substitute.
    EXPECT_EQ(font->fontName(), GetParam().name);
    EXPECT_EQ(font->familyName(), fontconfigFamily(GetParam().family, GetParam().bold, GetParam().italic));
    EXPECT_EQ(font->isBold(), GetParam().bold);
    EXPECT_EQ(font->textFont().italic, GetParam().italic);
    EXPECT_EQ(font->pointSize(), 24);
}

// Style words may be glued to other letters: "TimesNewRomanPS-BoldMT" has to give Times New Roman
// in bold, and "BoldOblique" both bold and italic.
INSTANTIATE_TEST_SUITE_P(Names, UIFontNameTests,
    testing::Values(
        NameCase { "Georgia-Bold", "Georgia", true, false },
        NameCase { "Georgia", "Georgia", false, false },
        NameCase { "Helvetica", "Helvetica", false, false },
        NameCase { "Helvetica-BoldOblique", "Helvetica", true, true },
        NameCase { "TimesNewRomanPS-BoldMT", "Times New Roman", true, false },
        NameCase { "Courier-Bold", "Courier", true, false },
        NameCase { "DejaVuSans", "DejaVu Sans", false, false }));

// With the fonts the set-up script installs, the title font of the chart settings is a serif bold.
TEST(UIFontTests, GeorgiaBoldIsASerifBoldFace)
{
    Ref<UIFont> font = UIFont::fontWithName("Georgia-Bold", 24);
    // Georgia has to end in the same family as the generic serif, so this test, unlike the ones
    // above, depends on the installed fonts.
    EXPECT_EQ(font->familyName(), fontconfigFamily("serif", true, false));
    EXPECT_TRUE(font->isBold());
}

TEST(UIFontTests, AnUnknownNameStillGivesAnInstalledFont)
{
    Ref<UIFont> font = UIFont::fontWithName("NoSuchFont-Bold", 12);
    EXPECT_FALSE(font->familyName().empty());
    EXPECT_NE(font->familyName(), "NoSuchFont");
    // The face is still read from the name's ending when the family is unknown.
    EXPECT_TRUE(font->isBold());
    EXPECT_GT(sizeWithFont("OK", font, 100.0f, UILineBreakMode::TailTruncation).width, 0);
}

TEST(UIFontTests, LineHeightGrowsWithTheSize)
{
    CGFloat small = UIFont::systemFontOfSize(12)->lineHeight();
    CGFloat large = UIFont::systemFontOfSize(24)->lineHeight();
    EXPECT_GE(small, 12);
    // Twice the size should give about twice the height; two points are allowed for rounding.
    EXPECT_NEAR(large, 2 * small, 2);
    // A width of 1000 points keeps the word on one line, so the measured height is one line
    // height.
    EXPECT_EQ(sizeWithFont("Kestrova", UIFont::systemFontOfSize(12), 1000.0f, UILineBreakMode::WordWrap).height, small);
}

} // namespace
