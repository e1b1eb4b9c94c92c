#include "Platform/UIKit/UIScreen.h"

UIScreen& UIScreen::mainScreen()
{
    static UIScreen* screen = new UIScreen;
    return *screen;
}
