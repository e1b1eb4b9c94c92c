/*
 * Stacks a navigation bar above the view of the top view controller inside one container view. The
 * constructor gives the bar the root controller's navigation item, and loadView() later sizes both
 * parts to the application frame and installs the container as this controller's view.
 */
#include "Platform/UIKit/UINavigationController.h"

#include "Platform/UIKit/UIBarAppearance.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIView.h"

UINavigationController::UINavigationController(UIViewController& rootViewController)
    : m_viewControllers { rootViewController }
    , m_navigationBar(makeRef<UINavigationBar>())
{
    m_navigationBar->setItems({ rootViewController.navigationItem() });
}

void UINavigationController::loadView()
{
    CGRect frame = UIScreen::mainScreen().applicationFrame();
    Ref container = makeRef<UIView>(frame);
    container->setAutoresizesSubviews(true);
    m_navigationBar->setFrame(CGRectMake(0, 0, frame.size.width, UIBarAppearance::barHeight));
    m_navigationBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    container->addSubview(m_navigationBar);
    if (UIViewController* top = topViewController()) {
        if (UIView* content = top->view()) {
            // The content takes the height the bar leaves: with a frame 460 high and a bar of 44,
            // it starts at 44 and is 416 high. Index 0 puts it beneath the bar.
            content->setFrame(CGRectMake(0, UIBarAppearance::barHeight, frame.size.width, frame.size.height - UIBarAppearance::barHeight));
            content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            container->insertSubview(*content, 0);
        }
    }
    setView(container.ptr());
}
