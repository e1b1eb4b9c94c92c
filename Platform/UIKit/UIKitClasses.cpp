/*
 * Registers the platform's view, bar and controller classes by calling each one's registerClass in
 * turn. The classes describe themselves there, so this function only fixes which ones take part
 * and in what order.
 */
#include "Platform/UIKit/UIKitClasses.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIToolbar.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"

void UIKitRegisterClasses()
{
    // UIView goes ahead of the classes that name it as their parent in their descriptions, such as
    // UILabel and UIImageView.
    UIView::registerClass();
    UIWindow::registerClass();
    UIControl::registerClass();
    UILabel::registerClass();
    UIImageView::registerClass();
    UIButton::registerClass();
    UIScrollView::registerClass();
    UITableView::registerClass();
    UIToolbar::registerClass();
    UINavigationBar::registerClass();
    UINavigationItem::registerClass();
    UIBarButtonItem::registerClass();
    UIViewController::registerClass();
}
