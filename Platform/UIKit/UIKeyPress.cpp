#include "Platform/UIKit/UIKeyPress.h"

#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIViewFinder.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// While a faded bar returns, the press looks again on every frame.
constexpr double lookAgainSeconds = 1.0 / 60;

UIKeyPress*& current()
{
    static UIKeyPress* press = nullptr;
    return press;
}

} // namespace

void UIKeyPress::start(UIWindow& window, const std::vector<std::string>& titles)
{
    if (current() || titles.empty())
        return;
    Ref press = makeRef<UIKeyPress>(window, titles);
    press->begin();
}

bool UIKeyPress::isUnderWay()
{
    return current() != nullptr;
}

UIKeyPress::UIKeyPress(UIWindow& window, std::vector<std::string> titles)
    : m_window(window)
    , m_titles(std::move(titles))
{
}

UIKeyPress::~UIKeyPress()
{
    if (current() == this)
        current() = nullptr;
}

bool UIKeyPress::pressShownButton()
{
    // Keys may come in the same turn as the input that changed the screen, before its next
    // drawing has laid the new views out.
    m_window->layoutIfNeeded();
    for (const std::string& title : m_titles) {
        if (auto button = UIViewFinder::viewShowing(m_window, title)) {
            touchDown(button->center, &UIKeyPress::finish);
            return true;
        }
    }
    return false;
}

void UIKeyPress::begin()
{
    if (pressShownButton())
        return;
    // A key whose button has faded with its bar does what a person does: taps the screen to
    // bring the bars back, then presses the button.
    for (const std::string& title : m_titles) {
        if (!UIViewFinder::viewShowing(m_window, title, UIViewFinder::Visibility::EvenIfHidden))
            continue;
        if (auto point = contentPoint()) {
            m_revealDeadline = NSRunLoop::mainRunLoop().now() + holdSeconds + revealLimitSeconds;
            touchDown(*point, &UIKeyPress::pressWhenShown);
        }
        return;
    }
}

void UIKeyPress::touchDown(CGPoint point, void (UIKeyPress::*next)())
{
    current() = this;
    m_point = point;
    m_afterTouch = next;
    m_window->sendTouch(touchIdentifier, UITouchPhase::Began, point, NSRunLoop::mainRunLoop().now());
    later(&UIKeyPress::touchUp, holdSeconds);
}

void UIKeyPress::touchUp()
{
    Ref protectedThis { *this };
    m_window->sendTouch(touchIdentifier, UITouchPhase::Ended, m_point, NSRunLoop::mainRunLoop().now());
    (this->*m_afterTouch)();
}

void UIKeyPress::pressWhenShown()
{
    if (pressShownButton())
        return;
    if (NSRunLoop::mainRunLoop().now() >= m_revealDeadline) {
        finish();
        return;
    }
    later(&UIKeyPress::pressWhenShown, lookAgainSeconds);
}

void UIKeyPress::later(void (UIKeyPress::*step)(), double delay)
{
    // The pending step keeps the press alive.
    NSRunLoop::mainRunLoop().scheduleAfter(delay, [press = Ref { *this }, step] { (press.get().*step)(); }, this);
}

void UIKeyPress::finish()
{
    current() = nullptr;
}

std::optional<CGPoint> UIKeyPress::contentPoint() const
{
    CGRect bounds = m_window->bounds();
    CGPoint middle = CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds));
    for (UIView* view = m_window->hitTest(middle, nullptr); view; view = view->superview()) {
        if (dynamic_cast<UIControl*>(view))
            return std::nullopt;
    }
    return middle;
}
