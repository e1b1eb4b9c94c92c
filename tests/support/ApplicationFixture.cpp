/*
 * Builds the home screen and its navigation stack inside the fixture's window, and takes them down
 * again between two runs of the clock.
 */
#include "tests/support/ApplicationFixture.h"

#include "KWLibrary/KWViewUtil.h"
#include "Platform/UIKit/UIApplication.h"

void ApplicationFixture::startAtHome()
{
    m_home = KWViewUtil::initWithNibNameUsingClassName<RootViewController>().ptr();
    m_stack = makeRef<KWNavigationController>(*m_home).ptr();
    m_window->addSubview(*m_stack->view());
}

void ApplicationFixture::closeApplication()
{
    m_touches.advance(10);
    if (m_stack)
        m_stack->view()->removeFromSuperview();
    m_stack = nullptr;
    m_home = nullptr;
    // Runs after both references are dropped, for work that their release leaves on the clock.
    m_touches.advance(1);
    UIApplication::sharedApplication().reset();
}

std::vector<std::string> ApplicationFixture::stackClassNames() const
{
    return m_stack->viewControllerClassNames();
}
