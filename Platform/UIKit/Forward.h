/*
 * Declares UIKit classes by name, for headers that need only pointers or references to them.
 */
#pragma once

class UIApplication;
class UIButton;
class UIColor;
class UIControl;
class UIEvent;
class UIFont;
class UIImage;
class UIImageView;
class UILabel;
class UIResponder;
class UIScreen;
class UITouch;
class UITouchSet;
class UIView;
class UIViewController;
class UIWindow;
