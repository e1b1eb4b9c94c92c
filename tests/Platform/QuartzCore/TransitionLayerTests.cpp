/*
 * Runs transitions on a container layer and judges them by rendered pixels. The host supplies the
 * old picture, plain red, and the live sublayer is the new content, plain blue, so a pixel's
 * colour tells which of the two is on show. Adding a transition asks the host for the picture and
 * gives the container a content presenter, which stays until the transition ends. Frames come from
 * the shared engine on a hand-moved clock.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/QuartzCore/CAAnimationDelegate.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/QuartzCore/CALayer.h"
#include "Platform/QuartzCore/CATransition.h"
#include "tests/support/ManualClockTest.h"

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

constexpr double frame = 1.0 / 60;
const CGColor red { 1, 0, 0, 1 };
const CGColor blue { 0, 0, 1, 1 };

// Equal within rounding.
struct Pixel {
    int red, green, blue;
    // Allows a difference of 1 per channel, so a half-way blend of 127 or 129 still counts as 128.
    bool operator==(const Pixel& other) const
    {
        return std::abs(red - other.red) <= 1 && std::abs(green - other.green) <= 1 && std::abs(blue - other.blue) <= 1;
    }
};

void PrintTo(const Pixel& pixel, std::ostream* out)
{
    *out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
}

Pixel pixelAt(const CGContext& context, int x, int y)
{
    uint32_t word;
    std::memcpy(&word, context.data() + static_cast<size_t>(y) * context.bytesPerRow() + static_cast<size_t>(x) * 4, 4);
    return { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff) };
}

// A host that shows one colour: what the window showed before the change.
class Host final : public CALayerHost {
public:
    void layerTreeNeedsDisplayInRect(const CGRect&) override { }
    // Notes what was asked for, so a test can check both the area and the number of requests. The
    // picture is filled from its own origin, wherever rect lies.
    RefPtr<CGImage> pictureLastShown(const CGRect& rect) override
    {
        asked.push_back(rect);
        RefPtr context = CGContext::createForDisplay(rect.size, 1);
        context->setFillColor(red);
        context->fillRect(CGRectMake(0, 0, rect.size.width, rect.size.height));
        return CGBitmapContextCreateImage(*context).ptr();
    }
    std::vector<CGRect> asked;
};

class Listener : public NSObject, public CAAnimationDelegate {
public:
    void animationDidStop(CAAnimation* animation, bool finished) override { stops.push_back({ animation, finished }); }
    std::vector<std::pair<CAAnimation*, bool>> stops;
};

class TransitionLayerTest : public ManualClockTest {
protected:
    // Builds root, container and screen, one inside the other and equal in size. The host goes on
    // the root and the transitions on the container, whose only sublayer holds the new content.
    void SetUp() override
    {
        ManualClockTest::SetUp();
        m_root->setFrame(CGRectMake(0, 0, 100, 100));
        m_root->setHost(&m_host);
        m_container->setFrame(CGRectMake(0, 0, 100, 100));
        m_root->addSublayer(m_container);
        m_screen->setFrame(m_container->bounds());
        m_screen->setBackgroundColor(blue);
        m_container->addSublayer(m_screen);
    }
    void TearDown() override
    {
        // Five seconds outlast the one-second transitions, so nothing is left in the shared engine
        // when the host is taken off the tree.
        clock().advance(5);
        EXPECT_EQ(CAAnimationEngine::shared().runningCount(), 0u);
        m_root->setHost(nullptr);
        ManualClockTest::TearDown();
    }

    // Sets no timing function. The half-way rows need progress to be one half at 0.5 s, as the
    // fade row's 128, 0, 128 shows.
    Ref<CATransition> transition(const char* type, const char* subtype, CAAnimationDelegate* delegate = nullptr)
    {
        Ref animation = CATransition::animation();
        animation->setType(type);
        animation->setSubtype(subtype);
        animation->setDuration(1.0);
        animation->setDelegate(delegate);
        return animation;
    }

    Ref<CGContext> render()
    {
        Ref context = *CGContext::createForDisplay(CGSizeMake(100, 100), 1);
        // Black matches neither picture, so a spot that no layer covered would show up.
        context->setFillColor(CGColor { 0, 0, 0, 1 });
        context->fillRect(CGRectMake(0, 0, 100, 100));
        m_root->renderInContext(context);
        return context;
    }

    Host m_host;
    Ref<CALayer> m_root { CALayer::layer() };
    Ref<CALayer> m_container { CALayer::layer() };
    Ref<CALayer> m_screen { CALayer::layer() };
};

// One row: a transition, two points and the colours expected there half-way. A move in from the
// right, for instance, has the new picture over x 50 to 100 by then, so x 20 is still red and x 80
// is blue.
struct Case {
    const char* type;
    const char* subtype;
    // Half-way with linear timing: what shows at two points.
    int x1, y1;
    Pixel at1;
    int x2, y2;
    Pixel at2;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.type << " " << c.subtype;
}

// The base is an ordinary fixture, so the parameter is mixed in through WithParamInterface in
// place of TestWithParam.
class TransitionLayerHalfWay : public TransitionLayerTest, public ::testing::WithParamInterface<Case> { };

TEST_P(TransitionLayerHalfWay, ShowsTheChangeFromThePictureLastShown)
{
    const Case& c = GetParam();
    m_container->addAnimation(transition(c.type, c.subtype), "switch");
    // The old picture is asked for on adding, since the live layers already hold the new content
    // and could no longer supply it.
    ASSERT_EQ(m_host.asked.size(), 1u);
    EXPECT_EQ(m_host.asked[0], CGRectMake(0, 0, 100, 100));
    // Half-way, a push has moved both pictures by 50 points, a reveal only the old one and a move
    // in only the new one. These three split the area in the middle, so their points lie at 20 and
    // 80; a fade mixes both evenly, half of 255 being about 128.
    clock().advance(0.5);
    Ref context = render();
    EXPECT_EQ(pixelAt(context, c.x1, c.y1), c.at1) << c.type << " " << c.subtype;
    EXPECT_EQ(pixelAt(context, c.x2, c.y2), c.at2) << c.type << " " << c.subtype;

    clock().advance(0.5);
    Ref after = render();
    EXPECT_EQ(pixelAt(after, c.x1, c.y1), (Pixel { 0, 0, 255 }));
    EXPECT_EQ(pixelAt(after, c.x2, c.y2), (Pixel { 0, 0, 255 }));
    // No presenter is left, so the blue now comes from the sublayer itself.
    EXPECT_EQ(m_container->contentPresenter(), nullptr);
}

// Old is red (the host's picture), new is blue (the live content).
INSTANTIATE_TEST_SUITE_P(Types, TransitionLayerHalfWay,
    ::testing::Values(Case { kCATransitionMoveIn, kCATransitionFromRight, 20, 50, { 255, 0, 0 }, 80, 50, { 0, 0, 255 } },
        Case { kCATransitionMoveIn, kCATransitionFromTop, 50, 20, { 0, 0, 255 }, 50, 80, { 255, 0, 0 } },
        Case { kCATransitionPush, kCATransitionFromLeft, 20, 50, { 0, 0, 255 }, 80, 50, { 255, 0, 0 } },
        Case { kCATransitionReveal, kCATransitionFromLeft, 20, 50, { 0, 0, 255 }, 80, 50, { 255, 0, 0 } },
        Case { kCATransitionReveal, kCATransitionFromBottom, 50, 20, { 255, 0, 0 }, 50, 80, { 0, 0, 255 } },
        Case { kCATransitionFade, "", 10, 10, { 128, 0, 128 }, 90, 90, { 128, 0, 128 } }));

TEST_F(TransitionLayerTest, OneAddedUnderARunningKeyReplacesItAndTheReplacedDelegateHearsFinishedFalseOnTheNextTurn)
{
    Ref listener = makeRef<Listener>();
    Ref first = transition(kCATransitionMoveIn, kCATransitionFromRight, listener.ptr());
    Ref second = transition(kCATransitionReveal, kCATransitionFromLeft, listener.ptr());
    m_container->addAnimation(first, "KWNavigationController.switch");
    m_container->addAnimation(second, "KWNavigationController.switch");
    EXPECT_EQ(m_container->animationForKey("KWNavigationController.switch"), second.ptr());
    EXPECT_TRUE(listener->stops.empty());
    loop().runOnce();
    ASSERT_EQ(listener->stops.size(), 1u);
    // The cast gives the pair the same type as the recorded one, which holds a base class pointer.
    EXPECT_EQ(listener->stops[0], std::make_pair(static_cast<CAAnimation*>(first.ptr()), false));

    // The second transition runs its whole second: one frame short of it the presenter is still
    // there, and the next frame takes it away together with the key.
    clock().advance(1.0 - frame);
    EXPECT_EQ(listener->stops.size(), 1u);
    EXPECT_NE(m_container->contentPresenter(), nullptr);
    clock().advance(frame);
    ASSERT_EQ(listener->stops.size(), 2u);
    EXPECT_EQ(listener->stops[1], std::make_pair(static_cast<CAAnimation*>(second.ptr()), true));
    EXPECT_EQ(m_container->contentPresenter(), nullptr);
    EXPECT_EQ(m_container->animationForKey("KWNavigationController.switch"), nullptr);
}

TEST_F(TransitionLayerTest, RemovingATransitionShowsTheNewContentAtOnce)
{
    Ref listener = makeRef<Listener>();
    m_container->addAnimation(transition(kCATransitionMoveIn, kCATransitionFromRight, listener.ptr()), "switch");
    clock().advance(0.2);
    m_container->removeAnimationForKey("switch");
    // The half-way rows show x 20 still red at 0.5 s, so blue here after 0.2 s means that removal
    // drops the transition without playing it out. The delegate still hears of it only on the next
    // turn.
    EXPECT_EQ(pixelAt(render(), 20, 50), (Pixel { 0, 0, 255 }));
    loop().runOnce();
    ASSERT_EQ(listener->stops.size(), 1u);
    EXPECT_FALSE(listener->stops[0].second);
}

}
