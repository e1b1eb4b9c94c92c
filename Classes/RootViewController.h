#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UIImageView.h"

// The home menu, the root of the screen stack: four tests, the About screen and the check-up. Each test's entry
// has a picture that lights while the entry is pressed; choosing an entry puts the lights out and
// pushes the chosen screen with a move-in from the right.
class RootViewController : public KWViewController {
public:
    using KWViewController::KWViewController;
    static void registerClass();

    UIImageView* img1() const { return m_img1.get(); }
    void setImg1(UIImageView* view) { m_img1 = view; }
    UIImageView* img2() const { return m_img2.get(); }
    void setImg2(UIImageView* view) { m_img2 = view; }
    UIImageView* img3() const { return m_img3.get(); }
    void setImg3(UIImageView* view) { m_img3 = view; }
    UIImageView* img4() const { return m_img4.get(); }
    void setImg4(UIImageView* view) { m_img4 = view; }

    void hightLightAction(UIImageView*);
    void resetHightLight();
    void eyeChartHL();
    void colorTestHL();
    void colorIQHL();
    void visionIllusionHL();

    void eyeChartAction();
    void visionIllusionAction();
    void colorTestAction();
    void colorIQAction();
    void aboutAction();
    // The guided check-up, which scores and keeps what it measures.
    void checkupAction();

private:
    template<typename Screen> void open();

    // The eye chart, the colour-vision plates, the colour ordering test, the illusions.
    RefPtr<UIImageView> m_img1;
    RefPtr<UIImageView> m_img2;
    RefPtr<UIImageView> m_img3;
    RefPtr<UIImageView> m_img4;
};
