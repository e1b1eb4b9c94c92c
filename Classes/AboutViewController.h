#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UIButton.h"

#include <string>

// The About screen: what the application is, a link to the maker's web site and five promotion
// buttons, each of which opens the store page of one of the maker's other applications. Every
// address is handed to the platform to open.
class AboutViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    // The settings file's keys of the web site and of the store pages of promotion buttons 1 to 5.
    static constexpr const char* companyURLKey = "CompanyURL";
    static constexpr const char* promotionURLKeys[] = { "PromotionURL1", "PromotionURL2", "PromotionURL3", "PromotionURL4", "PromotionURL5" };

    void backAction();
    void webSiteAction();
    void checkAppInStoreAction(UIButton* sender);

private:
    // The text under `key` in the bundle's Info.plist; empty when the file or the key is missing.
    static std::string settingForKey(const std::string& key);
    static void openAddress(const std::string&);

    RefPtr<UIButton> m_btnIconPromotion1;
    RefPtr<UIButton> m_btnIconPromotion2;
    RefPtr<UIButton> m_btnIconPromotion3;
    RefPtr<UIButton> m_btnIconPromotion4;
    RefPtr<UIButton> m_btnIconPromotion5;
};
