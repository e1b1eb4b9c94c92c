/*
 * Connects the nib's buttons to this class by name and turns a tap into an address for the
 * application to open. Both link actions take the same path: a key goes to settingForKey, which
 * looks it up in the bundle's Info.plist, and the text found goes to openAddress. A setting that
 * cannot be read travels that path as an empty string.
 */
#include "Classes/AboutViewController.h"

#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSDictionary.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/Foundation/NSURL.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIClassRegistry.h"

static KWClassRegistration<AboutViewController> registration;

void AboutViewController::registerClass()
{
    UIClassDescription<AboutViewController, KWViewController>()
        .outlet("btnIconPromotion1", &AboutViewController::m_btnIconPromotion1)
        .outlet("btnIconPromotion2", &AboutViewController::m_btnIconPromotion2)
        .outlet("btnIconPromotion3", &AboutViewController::m_btnIconPromotion3)
        .outlet("btnIconPromotion4", &AboutViewController::m_btnIconPromotion4)
        .outlet("btnIconPromotion5", &AboutViewController::m_btnIconPromotion5)
        .action("backAction", &AboutViewController::backAction)
        .action("webSiteAction", &AboutViewController::webSiteAction)
        .action("checkAppInStoreAction", &AboutViewController::checkAppInStoreAction)
        .registerClass();
}

void AboutViewController::backAction()
{
    // Outside a navigation controller there is nothing to pop, and the tap does nothing.
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void AboutViewController::webSiteAction()
{
    openAddress(settingForKey(companyURLKey));
}

void AboutViewController::checkAppInStoreAction(UIButton* sender)
{
    if (!sender)
        return;
    // The sender is recognised by identity, so the order of the pairs has no effect. An outlet
    // that is not connected is null here and cannot match, because a null sender has already
    // returned.
    const std::pair<UIButton*, int> buttons[] = {
        { m_btnIconPromotion5.get(), 5 },
        { m_btnIconPromotion3.get(), 3 },
        { m_btnIconPromotion4.get(), 4 },
        { m_btnIconPromotion2.get(), 2 },
        { m_btnIconPromotion1.get(), 1 },
    };
    for (const auto& [button, number] : buttons) {
        if (button == sender) {
            // Button numbers start at 1 and the key array at 0: button 5 reads
            // promotionURLKeys[4], "PromotionURL5".
            openAddress(settingForKey(promotionURLKeys[number - 1]));
            return;
        }
    }
}

std::string AboutViewController::settingForKey(const std::string& key)
{
    std::string path = NSString::stringByAppendingPathComponent(NSBundle::mainBundle().resourcePath(), "Info.plist");
    RefPtr settings = NSDictionary::dictionaryWithContentsOfFile(path);
    const NSPropertyListValue* value = settings ? settings->valueForKey(key) : nullptr;
    // The file, the key and the text may each be absent; the null is passed down to the return.
    const std::string* text = value ? value->string() : nullptr;
    return text ? *text : std::string();
}

void AboutViewController::openAddress(const std::string& address)
{
    if (RefPtr url = NSURL::URLWithString(address))
        UIApplication::sharedApplication().openURL(url.get());
}
