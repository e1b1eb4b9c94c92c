/*
 * Renders buttons into a bitmap at two pixels per point and checks single pixels. Each picture
 * starts as a mid-grey ground with the button's layer drawn over it, so a pixel that is still grey
 * shows that the button painted nothing there. The last test draws nothing and asks only whether
 * the title fits.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIColor.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Rgb {
    int red, green, blue;
};

class ButtonPicture {
public:
    explicit ButtonPicture(UIButton& button)
        : m_context(CGContext::createForDisplay(button.bounds().size, 2))
    {
        // Half grey is stored as about 128 (0.5 x 255 = 127.5), the value the tests allow one step
        // around.
        m_context->setFillColor(CGColor { 0.5f, 0.5f, 0.5f, 1 });
        m_context->fillRect(button.bounds());
        button.layer().renderInContext(*m_context);
    }
    Rgb at(CGFloat x, CGFloat y) const
    {
        uint32_t word;
        // Points are doubled into pixels before the row and column are taken: (10, 18) reads
        // column 20 of row 36, four bytes a pixel.
        std::memcpy(&word, m_context->data() + static_cast<size_t>(y * 2) * m_context->bytesPerRow() + static_cast<size_t>(x * 2) * 4, 4);
        return { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff) };
    }

private:
    RefPtr<CGContext> m_context;
};

}

TEST(UIButtonDrawing, ARoundedRectButtonIsWhiteWithRoundCornersAndBlueWhenPressed)
{
    Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    button->setFrame(CGRectMake(0, 0, 100, 37));
    button->setTitle("OK", UIControlStateNormal);

    ButtonPicture normal(button);
    Rgb face = normal.at(10, 18);
    EXPECT_EQ(face.red, 255);
    EXPECT_EQ(face.blue, 255);
    // The corner lies outside the rounded shape: what is beneath shows.
    EXPECT_NEAR(normal.at(0.5f, 0.5f).red, 128, 1);
    // The title is drawn in blue in the middle.
    bool blueInk = false;
    // Half-point steps visit each pixel of the row from column 80 to 119. One clearly blue pixel
    // is enough, as glyph edges blend with the white face.
    for (CGFloat x = 40; x < 60; x += 0.5f) {
        Rgb ink = normal.at(x, 18);
        blueInk = blueInk || (ink.blue > ink.red + 60 && ink.red < 120);
    }
    EXPECT_TRUE(blueInk);

    button->setHighlighted(true);
    ButtonPicture pressed(button);
    Rgb pressedFace = pressed.at(10, 18);
    EXPECT_GT(pressedFace.blue, 180);
    EXPECT_LT(pressedFace.red, 100);
}

TEST(UIButtonDrawing, ACustomButtonDrawsOnlyWhatItIsGiven)
{
    Ref button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 60, 30));
    ButtonPicture empty(button);
    EXPECT_NEAR(empty.at(30, 15).red, 128, 1);

    button->setBackgroundColor(UIColor::redColor().ptr());
    ButtonPicture red(button);
    EXPECT_EQ(red.at(2, 2).red, 255);
    EXPECT_EQ(red.at(2, 2).green, 0);
}

TEST(UIButtonDrawing, ATitleIsWholeOnlyWhenItFitsBesideThePicture)
{
    Ref button = makeRef<UIButton>(CGRectMake(0, 0, 90, 38));
    // A button without a title counts as showing it whole.
    EXPECT_TRUE(button->showsTextWhole());
    button->setTitle("About", UIControlStateNormal);
    EXPECT_TRUE(button->showsTextWhole());
    button->setTitle("A title far longer than ninety points", UIControlStateNormal);
    EXPECT_FALSE(button->showsTextWhole());
}
