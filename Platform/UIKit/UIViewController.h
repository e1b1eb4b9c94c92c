#pragma once

#include "Platform/UIKit/UIResponder.h"

#include <string>

class NSBundle;
class UINavigationItem;
class UIView;

enum class UIInterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

// A screen: it owns a view, loaded on first use from the layout file named by the screen's
// layout name, and hears when that view appears and disappears.
class UIViewController : public UIResponder {
public:
    // The layout is named after the screen's run-time class, found when the view first loads
    // (a constructor cannot know the class it is building).
    enum class NibNamedAfterClass { Yes };

    // initWithNibName:bundle: with an empty name: a plain view of the application frame.
    UIViewController(std::string nibName = {}, NSBundle* bundle = nullptr);
    explicit UIViewController(NibNamedAfterClass, NSBundle* bundle = nullptr);
    ~UIViewController() override;
    static void registerClass();

    std::string nibName() const;
    NSBundle* nibBundle() const { return m_nibBundle; }

    // Loads the view when it is not loaded yet (loadView, then viewDidLoad).
    UIView* view();
    void setView(UIView*);
    bool isViewLoaded() const { return static_cast<bool>(m_view); }

    // Makes the view: from the layout file when there is a layout name, a plain view otherwise.
    // A layout that cannot be loaded is a fault of the application and ends the process.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }
    virtual void didReceiveMemoryWarning() { }
    // Portrait only, unless a screen says otherwise.
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) { return orientation == UIInterfaceOrientation::Portrait; }

    // What a navigation bar shows for this screen; made on first use.
    UINavigationItem& navigationItem();

    UIResponder* nextResponder() const override;

private:
    std::string m_nibName;
    bool m_nibNamedAfterClass { false };
    NSBundle* m_nibBundle;
    RefPtr<UIView> m_view;
    RefPtr<UINavigationItem> m_navigationItem;
};
