/*
 * Drives the home menu through a simulated finger and clock and checks which picture is lit during
 * a press, which screens an action pushes, and how the menu is laid out and drawn. Expected lights
 * are vectors of four in the order img1 to img4, the order pictures() fixes and lights() follows.
 * The tests that push screens in a loop share one home screen, so each case lets the transition
 * run out and pops back to the root before the next begins.
 */
#include "HomeFixture.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIImageView.h"

#include <cstring>

namespace {

class RootViewControllerTest : public HomeFixture {
protected:
    std::vector<UIImageView*> pictures() const { return { m_home->img1(), m_home->img2(), m_home->img3(), m_home->img4() }; }
    // Dereferences every picture, so all four must be connected; the layout test asserts that
    // before it calls this.
    std::vector<bool> lights() const
    {
        std::vector<bool> lit;
        for (UIImageView* picture : pictures())
            lit.push_back(picture->isHighlighted());
        return lit;
    }
};

TEST_F(RootViewControllerTest, LoadsTheLayoutNamedAfterItsClassWithFourPictures)
{
    EXPECT_EQ(m_home->nibName(), "RootViewController");
    for (UIImageView* picture : pictures()) {
        // Asserted, not just expected, because the next two lines dereference the picture.
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->image());
        EXPECT_TRUE(picture->highlightedImage());
    }
    EXPECT_EQ(lights(), (std::vector<bool> { false, false, false, false }));
}

TEST_F(RootViewControllerTest, EachActionPushesItsScreensAndPutsTheLightsOut)
{
    // Each stack runs from the root to the top. The eye chart's action pushes two screens, with
    // the settings page above the chart.
    const struct {
        const char* name;
        void (RootViewController::*action)();
        std::vector<std::string> stack;
    } cases[] = {
        { "eye chart", &RootViewController::eyeChartAction, { "RootViewController", "EyeChartViewController", "SnellenChartSettingsViewController" } },
        { "colour test", &RootViewController::colorTestAction, { "RootViewController", "ColorTestViewController" } },
        { "colour ordering", &RootViewController::colorIQAction, { "RootViewController", "ColorIQViewController" } },
        { "illusions", &RootViewController::visionIllusionAction, { "RootViewController", "VisionIllusionViewController" } },
        { "about", &RootViewController::aboutAction, { "RootViewController", "AboutViewController" } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // All four are lit beforehand so that the action has to put them out; starting dark, the
        // check below would pass even if it did nothing.
        for (UIImageView* picture : pictures())
            picture->setHighlighted(true);
        ((*m_home).*test.action)();
        // Read before the clock moves: the stack and the lights must change within the action
        // itself, not when the transition ends.
        EXPECT_EQ(stackClassNames(), test.stack);
        EXPECT_EQ(lights(), (std::vector<bool> { false, false, false, false }));

        // Lets the push finish. The container must then hold the top screen's view alone, even
        // after the eye chart's two pushes, and must accept touches.
        m_touches.advance(1.1);
        UIView& container = *m_stack->view();
        // Guards the index on the next line.
        ASSERT_EQ(container.subviews().size(), 1u);
        EXPECT_EQ(container.subviews()[0].ptr(), m_stack->topViewController().view());
        EXPECT_TRUE(container.isUserInteractionEnabled());
        m_stack->popToRootViewControllerAnimated(false);
    }
}

TEST_F(RootViewControllerTest, PressingAnEntryLightsItsPictureUntilTheFingerLeaves)
{
    // Each row lights one position: "Color IQ" is third, so img3 alone is lit.
    const struct {
        const char* entry;
        std::vector<bool> lit;
        const char* screen;
    } cases[] = {
        { "Eye Chart", { true, false, false, false }, "SnellenChartSettingsViewController" },
        { "Color Test", { false, true, false, false }, "ColorTestViewController" },
        { "Color IQ", { false, false, true, false }, "ColorIQViewController" },
        { "Vision Illusion", { false, false, false, true }, "VisionIllusionViewController" },
    };
    // Has to be far enough from all four entries for a held finger to count as having left them.
    const CGPoint outside = CGPointMake(160, 470);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.entry);
        UIView* entry = viewNamed(test.entry);
        ASSERT_TRUE(entry);
        CGPoint centre = TouchSimulator::centerOf(*entry);

        m_touches.down(centre);
        EXPECT_EQ(lights(), test.lit);
        m_touches.move(outside);
        EXPECT_EQ(lights(), (std::vector<bool> { false, false, false, false }));
        // The finger has not lifted, so coming back must light the picture again.
        m_touches.move(centre);
        EXPECT_EQ(lights(), test.lit);
        m_touches.move(outside);
        // A lift outside must not fire the action: the stack still holds just the root.
        m_touches.up(outside);
        EXPECT_EQ(lights(), (std::vector<bool> { false, false, false, false }));
        EXPECT_EQ(stackClassNames().size(), 1u);

        m_touches.down(centre);
        // A cancelled touch ends without a lift, so the picture has to go dark on this path too.
        m_window->cancelAllTouches(m_touches.now());
        EXPECT_EQ(lights(), (std::vector<bool> { false, false, false, false }));

        m_touches.advance(1);
        m_touches.tap(centre);
        // Comparing the top alone lets one check serve the eye chart, which pushes two screens,
        // and the others, which push one.
        EXPECT_EQ(stackClassNames().back(), test.screen);
        EXPECT_EQ(lights(), (std::vector<bool> { false, false, false, false }));
        m_touches.advance(1.1);
        m_stack->popToRootViewControllerAnimated(false);
        m_touches.advance(1);
    }
}

// The check-up's entry sits on the plain part of the background, clear of the title band's wave,
// of the hills along the bottom and of every other entry and text of the menu.
TEST_F(RootViewControllerTest, TheCheckupEntryStandsClearOfTheDecorationAndTheOtherEntries)
{
    UIView* checkup = viewNamed("Check-up");
    ASSERT_TRUE(checkup);
    UIView& home = *m_home->view();
    // Views may have different superviews, so each rectangle is brought into the home view's
    // coordinates before they are compared.
    CGRect entry = checkup->convertRectToView(checkup->bounds(), &home);
    for (const char* other : { "Eye Chart", "Color Test", "Color IQ", "Vision Illusion", "About", "Kestrova", "Vision self-tests",
             "A screening aid, not a diagnosis." }) {
        SCOPED_TRACE(other);
        UIView* view = viewNamed(other);
        ASSERT_TRUE(view);
        EXPECT_FALSE(CGRectIntersectsRect(entry, view->convertRectToView(view->bounds(), &home)));
    }

    constexpr CGFloat scale = 2;
    // With the entry hidden, its rectangle shows what is drawn behind it.
    checkup->setHidden(true);
    RefPtr context = CGContext::createForDisplay(home.bounds().size, scale);
    home.layer().renderInContext(*context);
    // Steps down by bytesPerRow, which may be more than four times the width, and copies the bytes
    // so that the read needs no aligned word.
    auto pixel = [&](size_t x, size_t y) {
        std::uint32_t word;
        std::memcpy(&word, context->data() + y * context->bytesPerRow() + x * 4, 4);
        return word;
    };
    // The entry's top left pixel is the reference. The others must equal it exactly, so even a
    // slight change of shade counts as decoration.
    const auto plain = pixel(static_cast<size_t>(entry.origin.x * scale), static_cast<size_t>(entry.origin.y * scale));
    size_t decorated = 0;
    // Points become pixels at twice the value and the end is left out: an entry from y 100 to 130
    // covers rows 200 to 259.
    for (auto y = static_cast<size_t>(entry.origin.y * scale); y < static_cast<size_t>(CGRectGetMaxY(entry) * scale); ++y)
        for (auto x = static_cast<size_t>(entry.origin.x * scale); x < static_cast<size_t>(CGRectGetMaxX(entry) * scale); ++x)
            decorated += pixel(x, y) != plain;
    EXPECT_EQ(decorated, 0u);
}

TEST_F(RootViewControllerTest, AboutOpensFromItsControl)
{
    UIView* about = viewNamed("About");
    ASSERT_TRUE(about);
    // A real tap, unlike the direct call to aboutAction above, also proves that the control is
    // connected to the action.
    m_touches.tap(*about);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "AboutViewController" }));
}

}
