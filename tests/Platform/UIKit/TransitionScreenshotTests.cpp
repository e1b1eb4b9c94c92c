// Mid-way pictures of the four transitions the screens use, taken through the window's own
// drawing and written to <build>/screenshots for a person to look at; the checks say what each
// picture must show.
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/ManualClockTest.h"

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Rgb {
    int red, green, blue;
};

void PrintTo(const Rgb& pixel, std::ostream* out)
{
    *out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
}

Ref<UILabel> label(const CGRect& frame, const std::string& text, UIFont& font, UIColor& color)
{
    Ref view = makeRef<UILabel>(frame);
    view->setText(text);
    view->setFont(&font);
    view->setTextColor(&color);
    view->setBackgroundColor(UIColor::clearColor().ptr());
    return view;
}

// A screen like the application's: a tinted bar with its title over a list or a grid of blocks.
Ref<UIView> makeScreen(const std::string& title, bool list)
{
    Ref screen = makeRef<UIView>(CGRectMake(0, 0, 320, 460));
    screen->setBackgroundColor(list ? UIColor::whiteColor().ptr() : UIColor::colorWithWhite(0.93f, 1).ptr());
    Ref bar = makeRef<UIView>(CGRectMake(0, 0, 320, 44));
    bar->setBackgroundColor(UIColor::colorWithRed(0.38f, 0.545f, 0.16f, 1).ptr());
    Ref titleLabel = label(CGRectMake(0, 10, 320, 24), title, UIFont::boldSystemFontOfSize(20), UIColor::whiteColor());
    titleLabel->setTextAlignment(UITextAlignment::Center);
    bar->addSubview(titleLabel);
    screen->addSubview(bar);
    if (list) {
        const char* rows[] = { "Eye Chart", "Color Test Plates", "Color Ordering", "Vision Illusion", "About" };
        for (int i = 0; i < 5; ++i) {
            Ref row = label(CGRectMake(20, 60 + 64 * i, 280, 44), rows[i], UIFont::boldSystemFontOfSize(18), UIColor::blackColor());
            screen->addSubview(row);
            Ref separator = makeRef<UIView>(CGRectMake(0, 112 + 64 * i, 320, 1));
            separator->setBackgroundColor(UIColor::colorWithWhite(0.8f, 1).ptr());
            screen->addSubview(separator);
        }
    } else {
        for (int column = 0; column < 4; ++column) {
            for (int slot = 0; slot < 8; ++slot) {
                Ref block = makeRef<UIView>(CGRectMake(30 + 70 * column, 60 + 48 * slot, 43, 43));
                CGFloat step = static_cast<CGFloat>(slot) / 7;
                block->setBackgroundColor(UIColor::colorWithRed(0.66f - 0.3f * step + 0.05f * column, 0.46f + 0.13f * step, 0.45f + 0.1f * column, 1).ptr());
                screen->addSubview(block);
            }
        }
    }
    return screen;
}

class TransitionScreenshotTest : public ManualClockTest {
protected:
    void SetUp() override
    {
        ManualClockTest::SetUp();
        m_window->setScale(2);
        m_window->makeKeyAndVisible();
        m_window->addSubview(m_container);
        m_container->addSubview(m_first);
        m_window->displayIfNeeded();
    }
    void TearDown() override
    {
        clock().advance(5);
        EXPECT_EQ(CAAnimationEngine::shared().runningCount(), 0u);
        ManualClockTest::TearDown();
    }

    void swap()
    {
        m_first->removeFromSuperview();
        m_container->addSubview(m_second);
    }

    // Runs time to `seconds` after the start, draws, writes the picture and returns it.
    void snapshot(double seconds, const std::string& name)
    {
        clock().advance(seconds);
        m_window->displayIfNeeded();
        Ref image = CGBitmapContextCreateImage(m_window->surface());
        std::filesystem::path folder = std::filesystem::path(KESTROVA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> png = CGImagePNGRepresentation(image);
        std::ofstream(folder / (name + ".png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        EXPECT_FALSE(png.empty());
    }

    // At a point of the window, in points.
    Rgb at(CGFloat x, CGFloat y)
    {
        CGContext& surface = m_window->surface();
        auto px = static_cast<size_t>(x * 2);
        auto py = static_cast<size_t>(y * 2);
        uint32_t word;
        std::memcpy(&word, surface.data() + py * surface.bytesPerRow() + px * 4, 4);
        return { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff) };
    }
    bool isBlack(Rgb pixel) { return pixel.red < 8 && pixel.green < 8 && pixel.blue < 8; }
    bool isWhite(Rgb pixel) { return pixel.red > 247 && pixel.green > 247 && pixel.blue > 247; }
    // The list screen's ground.
    bool isFirstGround(Rgb pixel) { return isWhite(pixel); }
    // The grid screen's ground (0.93 grey).
    bool isSecondGround(Rgb pixel) { return std::abs(pixel.red - 237) <= 1 && pixel.red == pixel.green && pixel.green == pixel.blue; }

    void viewTransition(UIViewAnimationTransition transition)
    {
        UIView::beginAnimations();
        UIView::setAnimationDuration(1.0);
        UIView::setAnimationTransition(transition, m_container.ptr(), true);
        swap();
        UIView::commitAnimations();
    }
    void layerTransition(const char* type, const char* subtype)
    {
        swap();
        Ref transition = CATransition::animation();
        transition->setType(type);
        transition->setSubtype(subtype);
        transition->setDuration(0.5);
        transition->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut));
        m_container->layer().addAnimation(transition, "KWNavigationController.switch");
    }

    Ref<UIWindow> m_window { makeRef<UIWindow>() };
    Ref<UIView> m_container { makeRef<UIView>(CGRectMake(0, 20, 320, 460)) };
    Ref<UIView> m_first { makeScreen("Vision Test", true) };
    Ref<UIView> m_second { makeScreen("Color Ordering", false) };
};

TEST_F(TransitionScreenshotTest, FlipMidWay)
{
    viewTransition(UIViewAnimationTransition::FlipFromLeft);
    // Ease-in-ease-out: 0.35 s in, the old side has turned about 60 degrees, in perspective.
    snapshot(0.35, "flip");
    EXPECT_TRUE(isBlack(at(10, 250)));
    EXPECT_TRUE(isBlack(at(310, 250)));
    Rgb middle = at(160, 240);
    EXPECT_FALSE(isBlack(middle));
    EXPECT_GT(middle.red, 100);
    // The edge swinging towards the viewer stands taller than the one turning away.
    EXPECT_FALSE(isBlack(at(60, 30)));
    EXPECT_TRUE(isBlack(at(230, 30)));
}

TEST_F(TransitionScreenshotTest, CurlMidWay)
{
    viewTransition(UIViewAnimationTransition::CurlUp);
    snapshot(0.5, "curl");
    // The bottom right is uncovered: the new screen's ground shows; the top left still lies flat.
    EXPECT_PRED1([&](Rgb pixel) { return isSecondGround(pixel); }, at(312, 472));
    EXPECT_TRUE(isFirstGround(at(8, 110)));
}

TEST_F(TransitionScreenshotTest, MoveInMidWay)
{
    layerTransition(kCATransitionMoveIn, kCATransitionFromRight);
    snapshot(0.25, "move-in");
    // The new screen has come half-way in from the right over the old one, which stays put.
    EXPECT_PRED1([&](Rgb pixel) { return isFirstGround(pixel); }, at(10, 300));
    EXPECT_PRED1([&](Rgb pixel) { return isSecondGround(pixel); }, at(312, 472));
}

TEST_F(TransitionScreenshotTest, RevealMidWay)
{
    layerTransition(kCATransitionMoveIn, kCATransitionFromRight);
    clock().advance(1);
    m_window->displayIfNeeded();
    // Back: the grid screen slides away to the right and uncovers the list.
    m_second->removeFromSuperview();
    m_container->addSubview(m_first);
    Ref transition = CATransition::animation();
    transition->setType(kCATransitionReveal);
    transition->setSubtype(kCATransitionFromLeft);
    transition->setDuration(0.5);
    m_container->layer().addAnimation(transition, "KWNavigationController.switch");
    snapshot(0.25, "reveal");
    EXPECT_PRED1([&](Rgb pixel) { return isFirstGround(pixel); }, at(10, 300));
    EXPECT_PRED1([&](Rgb pixel) { return isSecondGround(pixel); }, at(312, 472));
}

}
