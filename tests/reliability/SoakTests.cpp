// A short soak of the whole application under the sanitizers; kestrova-soak runs long ones.
#include "Classes/ColorIQView.h"
#include "Classes/ColorIQViewController.h"
#include "Classes/Kestrova2AppDelegate.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TouchSimulator.h"
#include "tests/reliability/soak/Soak.h"

#include <gtest/gtest.h>

namespace {

class SoakTest : public ::testing::Test {
protected:
    Soak::Options options(std::uint64_t seed) const
    {
        Soak::Options options;
        options.seed = seed;
        options.bundleFolder = KESTROVA_BUNDLE_DIR;
        options.documentsFolder = m_documents.path();
        return options;
    }
    TemporaryFolder m_documents;
};

TEST_F(SoakTest, TwentyThousandEventsBreakNoRuleAndReachEveryScreen)
{
    Soak soak(options(20261221));
    auto failure = soak.run(20000);
    EXPECT_FALSE(failure) << "event " << failure->event << ": " << failure->message;
    for (const char* screen : { "RootViewController", "AboutViewController", "EyeChartViewController", "SnellenChartSettingsViewController",
             "ColorTestViewController", "ColorTestListViewController", "VisionIllusionViewController", "VisionIllusionListViewController",
             "ColorIQViewController", "ColorIQResultViewController" })
        EXPECT_GT(soak.screensOnTop().count(screen) ? soak.screensOnTop().at(screen) : 0, 0u) << screen;
}

TEST_F(SoakTest, ASeedReplaysTheSameRun)
{
    std::map<std::string, std::uint64_t> firstScreens;
    double firstEnd = 0;
    {
        Soak first(options(7));
        first.run(300);
        firstScreens = first.screensOnTop();
        firstEnd = first.touches().now();
    }
    Soak second(options(7));
    second.run(300);
    EXPECT_EQ(second.screensOnTop(), firstScreens);
    EXPECT_EQ(second.touches().now(), firstEnd);
}

TEST_F(SoakTest, TheChecksSeeABrokenStackAndABrokenBoard)
{
    Soak soak(options(3));
    EXPECT_FALSE(soak.checkInvariants());
    KWNavigationController& stack = *soak.delegate().navigationController();

    stack.view()->setUserInteractionEnabled(false);
    ASSERT_TRUE(soak.checkInvariants());
    EXPECT_EQ(soak.checkInvariants()->rfind("touches:", 0), 0u) << *soak.checkInvariants();
    stack.view()->setUserInteractionEnabled(true);

    Ref board = KWViewUtil::initWithNibNameUsingClassName<ColorIQViewController>();
    stack.pushViewController(board, false);
    EXPECT_FALSE(soak.checkInvariants());
    ColorIQView& block = *board->blockAt(2, 3);
    int colorID = block.colorID();
    block.setColorID(board->blockAt(2, 4)->colorID());
    ASSERT_TRUE(soak.checkInvariants());
    EXPECT_NE(soak.checkInvariants()->find("permutation"), std::string::npos) << *soak.checkInvariants();
    block.setColorID(colorID);
    board->blockAt(1, 0)->setFrame(ColorIQViewController::slotFrame(1, 1));
    ASSERT_TRUE(soak.checkInvariants());
    EXPECT_NE(soak.checkInvariants()->find("at rest"), std::string::npos) << *soak.checkInvariants();
    board->blockAt(1, 0)->setFrame(ColorIQViewController::slotFrame(1, 0));
    EXPECT_FALSE(soak.checkInvariants());
}

}
