#include "HomeFixture.h"

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"

namespace {

UIView* findFrontMost(UIView& view, const std::string& text)
{
    const auto& subviews = view.subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (UIView* found = findFrontMost(**subview, text))
            return found;
    }
    if (view.accessibilityLabel() == text)
        return &view;
    if (auto* button = dynamic_cast<UIButton*>(&view); button && button->currentTitle() == text)
        return &view;
    if (auto* label = dynamic_cast<UILabel*>(&view); label && label->text() == text)
        return &view;
    return nullptr;
}

}

UIView* HomeFixture::viewNamed(const std::string& text) const
{
    return findFrontMost(m_window, text);
}
