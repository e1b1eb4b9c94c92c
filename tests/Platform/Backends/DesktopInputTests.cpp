// What the desktop adds to the backends: the display's density and the keys that press buttons.
#include "Platform/Backends/BackendOptions.h"
#include "Platform/Backends/DisplayDensity.h"
#include "Platform/Backends/SDLInputTranslator.h"
#include "Platform/Backends/ScriptParser.h"

#include <gtest/gtest.h>

// Each row takes away the strongest source left, so the next one has to win. With 110 saved and
// 100 reported but no option, the result is 110 with the origin SavedCalibration. With no source
// the density is empty and the origin is None.
TEST(DisplayDensity, TheOptionWinsThenTheSavedCalibrationThenTheDisplaysReport)
{
    using Origin = DisplayDensity::Origin;
    struct Case {
        std::optional<float> option, saved, reported;
        std::optional<float> ppi;
        Origin origin;
    } cases[] = {
        { 120, 110, 100, 120, Origin::Option },
        { std::nullopt, 110, 100, 110, Origin::SavedCalibration },
        { std::nullopt, std::nullopt, 100, 100, Origin::DisplayReport },
        { std::nullopt, std::nullopt, std::nullopt, std::nullopt, Origin::None },
    };
    for (const Case& c : cases) {
        auto density = DisplayDensity::inForce(c.option, c.saved, c.reported);
        EXPECT_EQ(density.ppi, c.ppi);
        EXPECT_EQ(density.origin, c.origin);
    }
}

// Plausibility is more than a range: 96 is refused although 91.8 and 109 on either side of it
// pass. An accepted report comes back unchanged.
TEST(DisplayDensity, BelievesOnlyPlausibleReportsAndMeasuresTheCard)
{
    for (float ppi : { 0.0f, 72.0f, 96.0f, 60.0f, 900.0f })
        EXPECT_FALSE(DisplayDensity::plausibleReported(ppi)) << ppi;
    for (float ppi : { 91.8f, 109.0f, 220.0f, 458.0f })
        EXPECT_EQ(DisplayDensity::plausibleReported(ppi), ppi);
    // A card 337 pixels wide on a display of 100 ppi: 85.60 mm is 3.370 inch.
    EXPECT_NEAR(DisplayDensity::ppiForCardWidth(337), 100, 0.01);
    // The inverse of the line above, 3.370 inch times 100 ppi, so measuring and drawing the card
    // agree.
    EXPECT_NEAR(DisplayDensity::cardWidthInPixels(100), 337, 0.01);
}

// Holds the two sources of keys to one table: a button reached by a script's key name must be the
// one reached by the SDL key.
TEST(DesktopKeys, ScriptKeysAndSDLKeysNameTheSameButtons)
{
    struct Case {
        const char* name;
        SDL_Keycode sdl;
        UIKey key;
    } cases[] = {
        { "escape", SDLK_ESCAPE, UIKey::Back },
        { "backspace", SDLK_BACKSPACE, UIKey::Back },
        { "left", SDLK_LEFT, UIKey::Previous },
        { "right", SDLK_RIGHT, UIKey::Next },
    };
    for (auto& c : cases) {
        auto command = ScriptParser::parseLine(std::string("key ") + c.name);
        // The result has two layers: the outer one fails with an error, the inner one is empty for
        // a blank line. Both must hold a value before the command is read.
        ASSERT_TRUE(command && *command) << (command ? "a blank line" : command.error());
        EXPECT_EQ((*command)->kind, ScriptCommandKind::Key);
        EXPECT_EQ((*command)->key, c.key) << c.name;

        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = c.sdl;
        EXPECT_EQ(SDLInputTranslator::key(event), c.key) << c.name;
        // SDL marks the key-down events of a held key as repeats. Without this check, holding a
        // key would press its button again and again.
        event.key.repeat = 1;
        EXPECT_FALSE(SDLInputTranslator::key(event)) << "a held key presses once";
        // Cleared so that the release is refused for its type and not for the repeat mark.
        event.key.repeat = 0;
        event.type = SDL_KEYUP;
        EXPECT_FALSE(SDLInputTranslator::key(event));
    }
    // A key outside the table gives nothing, so it presses no button.
    SDL_Event other {};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(SDLInputTranslator::key(other));

    auto keyUp = ScriptParser::parseLine("key up");
    ASSERT_FALSE(keyUp);
    EXPECT_EQ(keyUp.error(), "key takes escape, backspace, left or right");
}
