/*
 * Tests where a label draws its text and how it measures, wraps and shortens it. The vertical
 * position is judged from pixels: a helper draws the label's layer into a bitmap and finds the
 * rows with ink, which are compared with the line box that textSize gives. The other tests ask the
 * label directly, after changing its text, line count or bounds.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UILabel.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// The first and last rows of the label's picture holding dark pixels.
std::pair<int, int> inkRows(UILabel& label)
{
    CGRect bounds = label.bounds();
    RefPtr context = CGContext::createForDisplay(bounds.size, 1);
    // The background must be white before the label draws, since a pixel counts as ink when its
    // lowest byte is below 0x80.
    context->setFillColor(CGColor { 1, 1, 1, 1 });
    context->fillRect(bounds);
    label.layer().renderInContext(*context);
    // Both stay -1 when no pixel is dark, which the caller has to rule out before using the rows.
    int first = -1, last = -1;
    for (size_t y = 0; y < context->heightInPixels(); ++y) {
        for (size_t x = 0; x < context->widthInPixels(); ++x) {
            uint32_t word;
            std::memcpy(&word, context->data() + y * context->bytesPerRow() + x * 4, 4);
            if ((word & 0xff) < 0x80) {
                if (first < 0)
                    first = static_cast<int>(y);
                last = static_cast<int>(y);
                // One dark pixel settles the row; the outer loop goes on, so last ends at the
                // lowest such row.
                break;
            }
        }
    }
    return { first, last };
}

}

TEST(UILabel, TheTextIsCentredVerticallyInItsBounds)
{
    Ref label = makeRef<UILabel>(CGRectMake(0, 0, 200, 100));
    label->setText("Hg");
    label->setFont(UIFont::systemFontOfSize(20).ptr());
    auto [first, last] = inkRows(label);
    ASSERT_GE(first, 0);
    CGSize size = label->textSize();
    EXPECT_GT(size.height, 0);
    // The line box is centred; the ink lies inside it.
    CGFloat top = (100 - size.height) / 2;
    // With a line box 24 high, top is 38 and the ink must lie within rows 37 to 63.
    EXPECT_GE(first, top - 1);
    EXPECT_LE(last, top + size.height + 1);
    EXPECT_NEAR((first + last) / 2.0, 50, 6);
}

TEST(UILabel, WrapsOnlyWhenItMayUseMoreThanOneLine)
{
    Ref label = makeRef<UILabel>(CGRectMake(0, 0, 120, 200));
    label->setText("A description long enough to need several lines");
    CGSize oneLine = label->textSize();
    label->setNumberOfLines(0);
    CGSize wrapped = label->textSize();
    EXPECT_GT(wrapped.height, oneLine.height * 2);
    EXPECT_LE(wrapped.width, 120);
    label->setText("");
    EXPECT_EQ(label->textSize(), CGSizeZero);
    EXPECT_FALSE(label->isUserInteractionEnabled());
}

TEST(UILabel, ShowsItsTextWholeOnlyWhenNoLineIsShortenedOrLeftOut)
{
    const struct {
        CGSize size;
        int lines;
        const char* text;
        bool whole;
    } cases[] = {
        { { 200, 20 }, 1, "Eye Chart", true },
        { { 40, 20 }, 1, "Eye Chart", false },
        { { 120, 200 }, 0, "A description long enough to need several lines", true },
        { { 120, 40 }, 0, "A description long enough to need several lines", false },
        { { 120, 200 }, 2, "A description long enough to need several lines", false },
        { { 40, 20 }, 1, "", true },
    };
    // The long text shows both ways of losing lines at the same width of 120: bounds only 40 high,
    // or a limit of 2 lines in bounds that have room for more. Empty text counts as whole.
    for (const auto& entry : cases) {
        Ref label = makeRef<UILabel>(CGRectMake(0, 0, entry.size.width, entry.size.height));
        label->setNumberOfLines(entry.lines);
        label->setText(entry.text);
        EXPECT_EQ(label->showsTextWhole(), entry.whole) << entry.text << " in " << entry.size.width << " x " << entry.size.height;
    }
}
