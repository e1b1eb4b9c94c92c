// A short soak of the whole application under the sanitizers; kestrova-soak runs long ones.
#include "Classes/ColorIQView.h"
#include "Classes/ColorIQViewController.h"
#include "Classes/ColorTestListViewController.h"
#include "Classes/ColorTestViewController.h"
#include "Classes/EyeChartViewController.h"
#include "Classes/Kestrova2AppDelegate.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TouchSimulator.h"
#include "tests/reliability/soak/Soak.h"

#include <gtest/gtest.h>

namespace {

class SoakTest : public ::testing::Test {
protected:
    // Passing no folder uses the fixture's own, so a test that runs two soaks must hand one of
    // them another folder to keep their saved files apart.
    Soak::Options options(std::uint64_t seed, const TemporaryFolder* documents = nullptr) const
    {
        Soak::Options options;
        options.seed = seed;
        options.bundleFolder = KESTROVA_BUNDLE_DIR;
        options.documentsFolder = (documents ? *documents : m_documents).path();
        return options;
    }
    TemporaryFolder m_documents;
};

TEST_F(SoakTest, TwentyThousandEventsBreakNoRuleAndReachEveryScreen)
{
    Soak soak(options(20261221));
    auto failure = soak.run(20000);
    EXPECT_FALSE(failure) << "event " << failure->event << ": " << failure->message;
    // A screen never reached has no entry in the map, so it counts as 0 here and fails by name
    // instead of at() throwing.
    for (const char* screen : { "RootViewController", "AboutViewController", "EyeChartViewController", "SnellenChartSettingsViewController",
             "ColorTestViewController", "ColorTestListViewController", "VisionIllusionViewController", "VisionIllusionListViewController",
             "ColorIQViewController", "ColorIQResultViewController" })
        EXPECT_GT(soak.screensOnTop().count(screen) ? soak.screensOnTop().at(screen) : 0, 0u) << screen;
}

TEST_F(SoakTest, ASeedReplaysTheSameRun)
{
    // Copied out because the first soak ends with its scope: its destructor resets process-wide
    // state that the second one sets up again.
    std::map<std::string, std::uint64_t> firstScreens;
    double firstEnd = 0;
    // Each run starts from documents of its own: what the first one saved (a calibration, a
    // setting) would change the second.
    {
        TemporaryFolder documents;
        Soak first(options(7, &documents));
        first.run(300);
        firstScreens = first.screensOnTop();
        firstEnd = first.touches().now();
    }
    Soak second(options(7));
    second.run(300);
    EXPECT_EQ(second.screensOnTop(), firstScreens);
    // The clock moves by random amounts, so equal end times show that the same durations were
    // drawn; they are added in the same order and can be compared exactly.
    EXPECT_EQ(second.touches().now(), firstEnd);
}

TEST_F(SoakTest, TheChecksSeeABrokenStackAndABrokenBoard)
{
    Soak soak(options(3));
    EXPECT_FALSE(soak.checkInvariants());
    KWNavigationController& stack = *soak.delegate().navigationController();

    stack.view()->setUserInteractionEnabled(false);
    ASSERT_TRUE(soak.checkInvariants());
    // rfind with position 0 tests only for a prefix, so this matches the rule's name and not a
    // mention further on.
    EXPECT_EQ(soak.checkInvariants()->rfind("touches:", 0), 0u) << *soak.checkInvariants();
    stack.view()->setUserInteractionEnabled(true);

    Ref board = KWViewUtil::initWithNibNameUsingClassName<ColorIQViewController>();
    stack.pushViewController(board, false);
    EXPECT_FALSE(soak.checkInvariants());
    ColorIQView& block = *board->blockAt(2, 3);
    int colorID = block.colorID();
    // Slot 4's colour now stands twice in row 2 and slot 3's is missing, so the sorted colours no
    // longer run from 1 to 8.
    block.setColorID(board->blockAt(2, 4)->colorID());
    ASSERT_TRUE(soak.checkInvariants());
    EXPECT_NE(soak.checkInvariants()->find("permutation"), std::string::npos) << *soak.checkInvariants();
    block.setColorID(colorID);
    // Only the frame moves: the block still belongs to slot 0 and keeps its number, so the check
    // of its frame is the one that fails.
    board->blockAt(1, 0)->setFrame(ColorIQViewController::slotFrame(1, 1));
    ASSERT_TRUE(soak.checkInvariants());
    EXPECT_NE(soak.checkInvariants()->find("at rest"), std::string::npos) << *soak.checkInvariants();
    board->blockAt(1, 0)->setFrame(ColorIQViewController::slotFrame(1, 0));
    EXPECT_FALSE(soak.checkInvariants());
}

TEST_F(SoakTest, TheChecksSeeALingeringScreenATimerOnAScreenNotOnTopAndAStrayCounter)
{
    Soak soak(options(5));
    KWNavigationController& stack = *soak.delegate().navigationController();
    // Keeps the text before the first colon, so "timers: ..." becomes "timers"; "none" stands for
    // no broken rule.
    auto brokenRule = [&] {
        auto broken = soak.checkInvariants();
        return broken ? broken->substr(0, broken->find(':')) : std::string("none");
    };

    // A screen popped at once and held by something else.
    Ref chart = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
    stack.pushViewController(chart, false);
    // This check also records the chart as seen; without it the popped chart would be unknown to
    // the lifetime rule below.
    EXPECT_EQ(brokenRule(), "none");
    stack.popViewControllerAnimated(false);
    EXPECT_EQ(brokenRule(), "lifetime");
    // Assigning a new chart lets go of the popped one. The new one was never on the stack, so the
    // lifetime rule does not know it.
    chart = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
    EXPECT_EQ(brokenRule(), "none");

    // A hide timer on a browser covered by its list, then on the list's own browser after a pop.
    Ref browser = KWViewUtil::initWithNibNameUsingClassName<ColorTestViewController>();
    stack.pushViewController(browser, false);
    stack.pushViewController(KWViewUtil::initWithNibNameUsingClassName<ColorTestListViewController>(), false);
    EXPECT_EQ(brokenRule(), "none");
    browser->activateHideBarTimer(true);
    EXPECT_EQ(brokenRule(), "timers");
    browser->activateHideBarTimer(false);
    EXPECT_EQ(brokenRule(), "none");

    // The counter off the gallery's ends, or not saying the current page.
    stack.popViewControllerAnimated(false);
    EXPECT_EQ(brokenRule(), "none");
    // The nearest page numbers outside 0 to imageCount() - 1, one at each end.
    for (int page : { -1, browser->imageCount() }) {
        SCOPED_TRACE(page);
        browser->setCurrentImageNumber(page);
        EXPECT_EQ(brokenRule(), "counter");
    }
    browser->setCurrentImageNumber(2);
    EXPECT_EQ(brokenRule(), "none");
    // Page 2 is zero-based, so the expected title ends in ": 3/" and the count; this one is a page
    // behind.
    browser->upBar()->topItem()->setTitle("Color Test: 2/" + std::to_string(browser->imageCount()));
    EXPECT_EQ(brokenRule(), "counter");
}

}
