/*
 * Opens the About screen from the home menu and checks which addresses its buttons ask to open,
 * and how Back leaves it. Taps and direct calls to the actions end up in the fixture's
 * m_openedAddresses, which the tests compare with the values that setting() reads from the
 * bundle's Info.plist. One test swaps the main bundle's folder, which the whole process shares,
 * and has to put it back.
 */
#include "HomeFixture.h"

#include "Classes/AboutViewController.h"
#include "Platform/Foundation/NSDictionary.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIButton.h"
#include "tests/support/TemporaryFolder.h"

#include <set>

namespace {

class AboutViewControllerTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        m_home->aboutAction();
        // The switch to About takes half a second and touches wait for it, so the time moves past
        // it before a test taps.
        m_touches.advance(1);
        m_about = dynamic_cast<AboutViewController*>(&m_stack->topViewController());
        ASSERT_TRUE(m_about);
    }

    static std::string setting(const std::string& key)
    {
        // Reads the file by its fixed path, so a changed main bundle does not matter here. A
        // missing file, a missing key and a value that is no string all give an empty string.
        RefPtr settings = NSDictionary::dictionaryWithContentsOfFile(std::string(KESTROVA_BUNDLE_DIR) + "/Info.plist");
        const NSPropertyListValue* value = settings ? settings->valueForKey(key) : nullptr;
        return value && value->string() ? *value->string() : std::string();
    }

    // Null when no view has the name or the view is no button, hence the assertions before the
    // taps.
    UIButton* button(const std::string& name) { return dynamic_cast<UIButton*>(viewNamed(name)); }

    AboutViewController* m_about { nullptr };
};

TEST_F(AboutViewControllerTest, EachPromotionButtonOpensItsOwnStorePage)
{
    std::set<std::string> distinct;
    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        std::string expected = setting(AboutViewController::promotionURLKeys[number - 1]);
        // Also stops on the empty string of a missing setting, before it could count as an
        // expected address.
        ASSERT_EQ(expected.rfind("https://", 0), 0u);
        distinct.insert(expected);

        UIButton* promotion = button("App " + std::to_string(number));
        ASSERT_TRUE(promotion);
        m_touches.tap(*promotion);
        // The exchange empties the list, so the next button is judged by its own address alone.
        EXPECT_EQ(std::exchange(m_openedAddresses, {}), std::vector<std::string> { expected });
    }
    EXPECT_EQ(distinct.size(), 5u);
}

TEST_F(AboutViewControllerTest, ASenderThatIsNoPromotionButtonOpensNothing)
{
    // Three wrong senders: a button from outside the screen, one of its buttons with another
    // purpose, and none at all.
    Ref stranger = UIButton::buttonWithType(UIButtonType::Custom);
    m_about->checkAppInStoreAction(stranger.ptr());
    m_about->checkAppInStoreAction(button("Web Site"));
    m_about->checkAppInStoreAction(nullptr);
    EXPECT_TRUE(m_openedAddresses.empty());
}

TEST_F(AboutViewControllerTest, WebSiteOpensTheCompanyAddress)
{
    ASSERT_TRUE(button("Web Site"));
    m_touches.tap(*button("Web Site"));
    EXPECT_EQ(m_openedAddresses, std::vector<std::string> { setting("CompanyURL") });
    EXPECT_EQ(m_openedAddresses[0], "https://kestrova.example.com/");
}

TEST_F(AboutViewControllerTest, WithoutItsSettingsNoAddressOpens)
{
    TemporaryFolder emptyBundle;
    NSBundle::mainBundle().setResourcePath(emptyBundle.path());
    m_about->webSiteAction();
    m_about->checkAppInStoreAction(button("App 1"));
    // First there was no Info.plist; now there is one whose CompanyURL is an integer, which must
    // not pass for an address.
    TemporaryFolder::write(emptyBundle.file("Info.plist"), "<plist version=\"1.0\"><dict><key>CompanyURL</key><integer>7</integer></dict></plist>");
    m_about->webSiteAction();
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    EXPECT_TRUE(m_openedAddresses.empty());
}

TEST_F(AboutViewControllerTest, BackRevealsTheHomeMenuFromTheLeft)
{
    ASSERT_TRUE(button("Back"));
    m_touches.tap(*button("Back"));
    EXPECT_EQ(stackClassNames(), std::vector<std::string> { "RootViewController" });
    // Looked up right after the tap, without advancing the time, while the switch is still
    // running; the stack itself has changed already.
    auto* transition = dynamic_cast<CATransition*>(m_stack->view()->layer().animationForKey(KWNavigationController::switchAnimationKey));
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->type(), kCATransitionReveal);
    EXPECT_EQ(transition->subtype(), kCATransitionFromLeft);
    EXPECT_TRUE(m_openedAddresses.empty());
}

}
