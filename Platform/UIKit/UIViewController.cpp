/*
 * Loads a screen's view on first use and keeps the link between controller and view consistent in
 * both directions. Asking for the view runs loadView, which builds it from a layout file or as a
 * plain view, and then viewDidLoad. The controller holds a counted reference to the view, while
 * the view points back with a plain pointer, so setView and the destructor must clear that
 * pointer.
 */
#include "Platform/UIKit/UIViewController.h"

#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILayoutLoader.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIView.h"

UIViewController::UIViewController(std::string nibName, NSBundle* bundle)
    : m_nibName(std::move(nibName))
    , m_nibBundle(bundle)
{
}

UIViewController::UIViewController(NibNamedAfterClass, NSBundle* bundle)
    : m_nibNamedAfterClass(true)
    , m_nibBundle(bundle)
{
}

UIViewController::~UIViewController()
{
    // Others may hold references to the view, so it can outlive the controller.
    if (m_view)
        m_view->m_viewController = nullptr;
}

std::string UIViewController::nibName() const
{
    return m_nibNamedAfterClass ? className() : m_nibName;
}

UIView* UIViewController::view()
{
    if (!m_view) {
        // The overridable calls below could drop the last outside reference to this controller.
        Ref protectedThis { *this };
        loadView();
        // An overriding loadView may return without setting a view. It must not call view() before
        // setView, or loading would start again.
        if (!m_view)
            setView(makeRef<UIView>(UIScreen::mainScreen().applicationFrame()).ptr());
        viewDidLoad();
    }
    return m_view.get();
}

void UIViewController::setView(UIView* view)
{
    if (m_view == view)
        return;
    if (m_view)
        m_view->m_viewController = nullptr;
    m_view = view;
    // m_view already holds its reference here, so the view survives the previous controller
    // letting go.
    if (view) {
        // A view can be the root view of one screen only.
        if (view->m_viewController && view->m_viewController != this)
            view->m_viewController->m_view = nullptr;
        view->m_viewController = this;
    }
}

void UIViewController::loadView()
{
    std::string name = nibName();
    if (name.empty()) {
        setView(makeRef<UIView>(UIScreen::mainScreen().applicationFrame()).ptr());
        return;
    }
    std::string resources = (m_nibBundle ? *m_nibBundle : NSBundle::mainBundle()).resourcePath();
    auto result = UILayoutLoader::loadView(resources + "/" + name + ".xml", *this);
    if (!result)
        NSAssertionFailureInMethod("loadView", this, "Cannot load the layout %@: %@", name, result.error());
    // Layouts are drawn for the application frame of the 480-point screen; on a taller one the
    // root view takes up the difference by its mask, as if the frame had grown under it.
    UIView& root = *result;
    CGSize designed = UIScreen::designedApplicationFrameSize();
    CGSize actual = UIScreen::mainScreen().applicationFrame().size;
    // If the designed height were 460 and the actual one 548, a root with only a flexible height
    // would grow by 88.
    if (actual != designed)
        root.setFrame(UIView::autoresizedFrame(root.frame(), root.autoresizingMask(), designed, actual));
    setView(&root);
}

UINavigationItem& UIViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = makeRef<UINavigationItem>();
    return *m_navigationItem;
}

UIResponder* UIViewController::nextResponder() const
{
    // Reads m_view directly, so walking the responder chain never triggers loading.
    return m_view ? m_view->superview() : nullptr;
}

void UIViewController::registerClass()
{
    UIClassDescription<UIViewController>().registerClass();
}
