/*
 * Feeds hand-made SDL events to a translator and checks the touches and scrolls it returns. Mouse
 * positions arrive in window pixels and finger positions as fractions of the window; both leave as
 * points on a screen of 320 by 480. The translator remembers a held button between calls, so the
 * order of events within a test matters. The last test covers the choice of the window's scale,
 * which needs no translator.
 */
#include "Platform/Backends/SDLInputTranslator.h"
#include "Platform/Backends/SDLWindow.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

namespace {

// The argument which names the mouse that sent the event. It defaults to an ordinary one, and
// SDL_TOUCH_MOUSEID marks events that SDL makes from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// x and y are fractions from 0 to 1, as SDL reports fingers, and not pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

} // namespace

TEST(SDLInputTranslator, TheLeftButtonIsOneTouchInPoints)
{
    SDLInputTranslator translator;
    // 640 by 960 pixels is twice the screen of 320 by 480 points, so positions are halved: (100,
    // 200) becomes (50, 100).
    translator.setWindowSize(640, 960);

    EXPECT_FALSE(translator.touch(mouseMotion(10, 10))) << "moving without a button is no touch";
    EXPECT_FALSE(translator.touch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)));

    auto began = translator.touch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, UITouchPhase::Began);
    EXPECT_EQ(began->point, CGPointMake(50, 100));

    auto moved = translator.touch(mouseMotion(101, 300));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, UITouchPhase::Moved);
    // An odd pixel gives half a point: 101 / 2 = 50.5. Positions are not rounded.
    EXPECT_EQ(moved->point, CGPointMake(50.5, 150));
    // The identifier ties the move to the touch that began; a different one would look like
    // another finger.
    EXPECT_EQ(moved->identifier, began->identifier);
    EXPECT_FALSE(translator.touch(mouseMotion(101, 300))) << "no move without a change";

    auto ended = translator.touch(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 102, 302));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, UITouchPhase::Ended);
    // The release has its own position, (102, 302) / 2, and does not reuse that of the last move.
    EXPECT_EQ(ended->point, CGPointMake(51, 151));
    EXPECT_FALSE(translator.touch(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 102, 302))) << "a second release ends nothing";
}

TEST(SDLInputTranslator, LosingFocusCancelsAHeldButton)
{
    // No window size is set here, so one pixel is one point.
    SDLInputTranslator translator;
    ASSERT_TRUE(translator.touch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6)));
    SDL_Event focusLost {};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto cancelled = translator.touch(focusLost);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->phase, UITouchPhase::Cancelled);
    // The focus event carries no position, so the cancelled touch reports the last one known.
    EXPECT_EQ(cancelled->point, CGPointMake(5, 6));
    EXPECT_FALSE(translator.isMouseDown());
    // The first loss already dropped the button, so there is nothing left to cancel.
    EXPECT_FALSE(translator.touch(focusLost));
}

TEST(SDLInputTranslator, FingersAreSeparateTouchesAndTheirMouseCopiesAreDropped)
{
    SDLInputTranslator translator;
    auto first = translator.touch(finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f));
    auto second = translator.touch(finger(SDL_FINGERDOWN, 1, 0.0f, 1.0f));
    ASSERT_TRUE(first && second);
    // 0.5 of 320 is 160 and 0.25 of 480 is 120.
    EXPECT_EQ(first->point, CGPointMake(160, 120));
    EXPECT_EQ(second->point, CGPointMake(0, 480));
    EXPECT_NE(first->identifier, second->identifier);
    // A finger with SDL's id 0 must still not be taken for the mouse.
    EXPECT_NE(first->identifier, SDLInputTranslator::mouseTouchIdentifier);

    auto moved = translator.touch(finger(SDL_FINGERMOTION, 1, 0.1f, 0.5f));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, UITouchPhase::Moved);
    EXPECT_EQ(moved->identifier, second->identifier);
    // Lifting one finger ends its own touch, although the other one moved last.
    auto lifted = translator.touch(finger(SDL_FINGERUP, 0, 0.5f, 0.25f));
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->phase, UITouchPhase::Ended);
    EXPECT_EQ(lifted->identifier, first->identifier);

    // SDL also sends a mouse press for a finger. Taking it would turn one tap into two touches.
    EXPECT_FALSE(translator.touch(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)));
}

TEST(SDLInputTranslator, WheelTurnsBecomePointsUnderThePointer)
{
    SDLInputTranslator translator;
    translator.setWindowSize(640, 960);
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 1;
    event.wheel.preciseX = 0.5f;
    event.wheel.mouseX = 20;
    event.wheel.mouseY = 40;
    auto away = translator.wheel(event);
    ASSERT_TRUE(away);
    EXPECT_EQ(away->point, CGPointMake(10, 20));
    EXPECT_EQ(away->deltaY, SDLInputTranslator::pointsPerWheelNotch);
    // The sideways delta has the opposite sign to SDL's, while the vertical one keeps it. Half a
    // notch gives half the points.
    EXPECT_EQ(away->deltaX, -SDLInputTranslator::pointsPerWheelNotch / 2);

    // A flipped wheel reports its turns with the opposite sign, so the same event now gives the
    // negated delta.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(translator.wheel(event)->deltaY, -SDLInputTranslator::pointsPerWheelNotch);
    EXPECT_FALSE(translator.wheel(mouseMotion(1, 1)));
}

// The height decides in the larger rows: 2160 / 480 is 4.5, so the scale is 4. An exact fit is not
// enough, since 1440 / 480 is 3 but 2 is expected. The scale stays between 1, even where that does
// not fit, and 8.
TEST(SDLWindow, ScaleIsTheLargestWholeNumberThatFitsTheDisplay)
{
    struct Case {
        int width, height;
        float scale;
    } cases[] = { { 3840, 2160, 4 }, { 2560, 1440, 2 }, { 1920, 1080, 2 }, { 1366, 728, 1 }, { 100, 100, 1 }, { 20000, 20000, 8 } };
    for (auto& c : cases)
        EXPECT_EQ(SDLWindow::scaleFitting(c.width, c.height), c.scale) << c.width << " x " << c.height;
}
