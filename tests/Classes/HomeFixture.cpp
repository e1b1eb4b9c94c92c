/*
 * Finds a view by its text, hidden ones included, or gives null.
 */
#include "tests/Classes/HomeFixture.h"

#include "Platform/UIKit/UIViewFinder.h"

UIView* HomeFixture::viewNamed(const std::string& text) const
{
    auto found = UIViewFinder::viewShowing(m_window, text, UIViewFinder::Visibility::EvenIfHidden);
    return found ? found->view : nullptr;
}
