#include "Platform/UIKit/UIScreen.h"

UIScreen& UIScreen::mainScreen()
{
    static UIScreen* screen = new UIScreen;
    return *screen;
}

void UIScreen::setScale(CGFloat scale, CGFloat nativeScale)
{
    m_scale = scale;
    m_nativeScale = nativeScale;
}
