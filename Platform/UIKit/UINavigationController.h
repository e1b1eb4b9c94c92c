#pragma once

#include "Platform/UIKit/UIViewController.h"

#include <vector>

class UINavigationBar;

// A screen that shows another screen under a navigation bar carrying that screen's navigation item.
class UINavigationController : public UIViewController {
public:
    // initWithRootViewController:
    explicit UINavigationController(UIViewController& rootViewController);

    const std::vector<Ref<UIViewController>>& viewControllers() const { return m_viewControllers; }
    UIViewController* topViewController() const { return m_viewControllers.empty() ? nullptr : m_viewControllers.back().ptr(); }
    UINavigationBar& navigationBar() const { return m_navigationBar; }

    void loadView() override;

private:
    std::vector<Ref<UIViewController>> m_viewControllers;
    Ref<UINavigationBar> m_navigationBar;
};
