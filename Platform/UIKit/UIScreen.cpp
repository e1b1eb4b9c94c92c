/*
 * Holds the one shared screen, made on first use and never destroyed, and raises heights below the
 * default to it.
 */
#include "Platform/UIKit/UIScreen.h"

#include <algorithm>

UIScreen& UIScreen::mainScreen()
{
    static UIScreen* screen = new UIScreen;
    return *screen;
}

void UIScreen::setHeight(CGFloat height)
{
    m_height = std::max(defaultHeight, height);
}

void UIScreen::setScale(CGFloat scale, CGFloat nativeScale)
{
    m_scale = scale;
    m_nativeScale = nativeScale;
}
