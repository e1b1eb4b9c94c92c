#include "Classes/CheckupDisplay.h"
#include "Classes/CheckupLetterLineView.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIColor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The line view drawn on its own at `scale` device pixels per point, as grey levels.
class LinePicture {
public:
    LinePicture(CheckupLetterLineView& view, CGFloat scale)
        : m_context(CGContext::createForDisplay(view.bounds().size, scale))
    {
        m_context->setFillColor(CGColor { 1, 1, 1, 1 });
        m_context->fillRect(view.bounds());
        view.layer().renderInContext(*m_context);
    }
    size_t width() const { return m_context->widthInPixels(); }
    size_t height() const { return m_context->heightInPixels(); }
    int grey(size_t x, size_t y) const
    {
        std::uint32_t word;
        std::memcpy(&word, m_context->data() + y * m_context->bytesPerRow() + x * 4, 4);
        return static_cast<int>(word & 0xff);
    }
    // The darkest pixel of row `y`.
    int darkest(size_t y) const
    {
        int level = 255;
        for (size_t x = 0; x < width(); ++x)
            level = std::min(level, grey(x, y));
        return level;
    }

private:
    RefPtr<CGContext> m_context;
};

// H fills its whole cell from top to bottom, so its rows of ink are the letter's drawn height.
TEST(CheckupLetterLineView, LettersAreAsManyDevicePixelsHighAsTheDisplayRuleDrawsThemAndSharp)
{
    const struct {
        CGFloat scale;
        double pixelsPerInch;
        double logMAR;
    } cases[] = {
        { 1, 163, 0.0 }, { 1, 163, 0.3 }, { 1, 163, 1.0 },
        { 2, 326, 0.0 }, { 2, 326, -0.1 }, { 2, 326, 0.7 },
        { 3, 458, 0.1 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << test.scale << ", logMAR " << test.logMAR);
        acuity::OptotypeDisplay display(test.scale, test.pixelsPerInch);
        Ref view = makeRef<CheckupLetterLineView>(CGRectMake(0, 0, 320, 215));
        view->setBackgroundColor(UIColor::whiteColor().ptr());
        view->setLine("HHHHH", CheckupDisplay::drawnPoints(display, test.logMAR), -1);
        LinePicture picture(view, test.scale);

        size_t first = picture.height();
        size_t last = 0;
        for (size_t y = 0; y < picture.height(); ++y) {
            if (picture.darkest(y) < 128) {
                first = std::min(first, y);
                last = y;
            }
        }
        ASSERT_LE(first, last);
        EXPECT_EQ(static_cast<double>(last - first + 1), display.drawnPixels(acuity::OptotypeDisplay::pointsForLogMAR(test.logMAR)));
        // The cell lies on the pixel grid: its first and last rows are full black where the strokes
        // are, and the rows beside them untouched.
        EXPECT_EQ(picture.darkest(first), 0);
        EXPECT_EQ(picture.darkest(last), 0);
        EXPECT_EQ(picture.darkest(first - 1), 255);
        EXPECT_EQ(picture.darkest(last + 1), 255);
    }
}

}
