/*
 * Turns each push, replace or pop into a Switch value and hands it to one dispatcher, which runs
 * it as a view transition, a layer transition or an immediate swap. All three ways tell both
 * screens what is coming, exchange their views in the container and then change m_controllers. The
 * animated ways also leave the pair in m_parameterArray and block touches; the matching stop
 * callback later reaches switchDidEnd, which sends the closing messages. The immediate way sends
 * those messages itself before it returns.
 */
#include "KWLibrary/KWNavigationController.h"

#include "Platform/QuartzCore/CAMediaTimingFunction.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIScreen.h"

KWNavigationController::KWNavigationController(KWViewController& root)
{
    // Room for four screens up front; a deeper stack still grows as usual.
    m_controllers.reserve(4);
    root.setKWNavigationController(this);
    m_controllers.push_back(root);
}

KWNavigationController::~KWNavigationController()
{
    // A screen that something else still holds must not point at a stack that is gone.
    for (auto& controller : m_controllers) {
        // A screen that has since been given to another stack keeps that newer pointer.
        if (controller->kwNavigationController() == this)
            controller->setKWNavigationController(nullptr);
    }
}

// The screens' views go into a container of their own, so that a transition can animate the
// container as a whole while the subview inside it is exchanged.
void KWNavigationController::loadView()
{
    Ref container = makeRef<UIView>(UIScreen::mainScreen().applicationFrame());
    container->setBackgroundColor(UIColor::clearColor().ptr());
    container->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    container->setAutoresizesSubviews(true);
    container->addSubview(*topViewController().view());
    setView(container.ptr());
}

// The appearance messages for the stack itself go on to whichever screen is on top. Those that
// belong to a change of screens come from the switch methods below instead.
void KWNavigationController::viewWillAppear(bool animated)
{
    topViewController().viewWillAppear(animated);
}

void KWNavigationController::viewDidAppear(bool animated)
{
    topViewController().viewDidAppear(animated);
}

void KWNavigationController::viewWillDisappear(bool animated)
{
    topViewController().viewWillDisappear(animated);
}

void KWNavigationController::viewDidDisappear(bool animated)
{
    topViewController().viewDidDisappear(animated);
}

void KWNavigationController::pushViewController(KWViewController& screen, UIViewAnimationTransition transition)
{
    push(screen, Switch::viewTransition(transition));
}

void KWNavigationController::pushViewController(KWViewController& screen, const std::string& type, const std::string& subtype)
{
    push(screen, Switch::layerTransition(type, subtype));
}

// With animated false the switch is immediate. Otherwise a push curls up and a pop curls down,
// while a replacement and a return to the root flip from the left.
void KWNavigationController::pushViewController(KWViewController& screen, bool animated)
{
    push(screen, Switch::viewTransitionOr(animated, UIViewAnimationTransition::CurlUp));
}

void KWNavigationController::replaceTopViewControllerWithViewController(KWViewController& screen, UIViewAnimationTransition transition)
{
    replaceTop(screen, Switch::viewTransition(transition));
}

void KWNavigationController::replaceTopViewControllerWithViewController(KWViewController& screen, bool animated)
{
    replaceTop(screen, Switch::viewTransitionOr(animated, UIViewAnimationTransition::FlipFromLeft));
}

void KWNavigationController::popViewControllerTransition(UIViewAnimationTransition transition)
{
    // With only the root left this passes 0, but popTo returns before it uses the number as an
    // index.
    popTo(m_controllers.size() - 1, Switch::viewTransition(transition));
}

void KWNavigationController::popViewControllerAnimated(bool animated)
{
    popTo(m_controllers.size() - 1, Switch::viewTransitionOr(animated, UIViewAnimationTransition::CurlDown));
}

void KWNavigationController::popViewControllerCATransitionType(const std::string& type, const std::string& subtype)
{
    // The Switch holds string views into the caller's strings. That works because the whole
    // dispatch finishes within this call; a Switch must not be stored for later.
    popTo(m_controllers.size() - 1, Switch::layerTransition(type, subtype));
}

void KWNavigationController::popToRootViewControllerTransition(UIViewAnimationTransition transition)
{
    popTo(1, Switch::viewTransition(transition));
}

void KWNavigationController::popToRootViewControllerAnimated(bool animated)
{
    popTo(1, Switch::viewTransitionOr(animated, UIViewAnimationTransition::FlipFromLeft));
}

void KWNavigationController::popToRootViewControllerCATransitionType(const std::string& type, const std::string& subtype)
{
    popTo(1, Switch::layerTransition(type, subtype));
}

// Each change runs the switch first and changes the stack only then, so that a screen taken off
// stays alive through its switch.
void KWNavigationController::push(KWViewController& screen, const Switch& change)
{
    // The stack takes its own reference only in the change at the end, so this one keeps the new
    // screen alive through the messages sent before that.
    Ref protectedScreen { screen };
    screen.setKWNavigationController(this);
    // The first argument refers to the screen, not to its slot in the vector, so it stays good
    // when push_back moves the slots.
    switchFromViewController(topViewController(), screen, change, [&] { m_controllers.push_back(screen); });
}

void KWNavigationController::replaceTop(KWViewController& screen, const Switch& change)
{
    if (holdsOnlyRoot())
        return;
    Ref protectedScreen { screen };
    Ref top { topViewController() };
    // Cleared before the switch, so the screen being left already finds no stack when it hears
    // viewWillDisappear. Clearing first and setting second also leaves the right pointer when the
    // new screen is the current top.
    top->setKWNavigationController(nullptr);
    screen.setKWNavigationController(this);
    switchFromViewController(top, screen, change, [&] { m_controllers.back() = screen; });
}

// The new top is the screen at remaining - 1, and what lies above it is erased. With four screens
// and remaining 1, the screen at index 0 is shown and indexes 1 to 3 go.
void KWNavigationController::popTo(size_t remaining, const Switch& change)
{
    if (holdsOnlyRoot())
        return;
    // The erase drops the stack's reference to the old top, which must still be there to hear the
    // end of the switch.
    Ref top { topViewController() };
    top->setKWNavigationController(nullptr);
    // The screens between the new top and the old one go without a word.
    switchFromViewController(top, m_controllers[remaining - 1], change,
        [&] { m_controllers.erase(m_controllers.begin() + static_cast<std::ptrdiff_t>(remaining), m_controllers.end()); });
}

void KWNavigationController::switchFromViewController(KWViewController& from, KWViewController& to, const Switch& change, const std::function<void()>& changeStack)
{
    switch (change.kind) {
    case Switch::Kind::ViewTransition:
        switchFromViewController(from, to, change.transition);
        changeStack();
        break;
    case Switch::Kind::LayerTransition:
        // The overload for layer transitions takes strings, so the views are copied here.
        switchFromViewController(from, to, std::string(change.type), std::string(change.subtype));
        changeStack();
        break;
    case Switch::Kind::Immediate:
        switchFromViewController(from, to, false, changeStack);
        break;
    }
}

void KWNavigationController::swapViews(KWViewController& from, KWViewController& to)
{
    // Asking a screen for its view can load it, so a view that was never loaded is not created
    // just to be removed.
    if (UIView* fromView = from.isViewLoaded() ? from.view() : nullptr)
        fromView->removeFromSuperview();
    view()->addSubview(*to.view());
}

void KWNavigationController::announceSwitch(KWViewController& from, KWViewController& to, bool animated)
{
    // A screen's outlets are there before it hears that it will appear.
    to.view();
    // The screen being left hears first, both here and at the end of the switch.
    from.viewWillDisappear(animated);
    to.viewWillAppear(animated);
    // The references held here keep both screens alive until the animation stops, even if the
    // stack has let one go. An immediate switch needs no such record, since it finishes in one
    // call.
    if (animated)
        m_parameterArray = { from, to };
}

void KWNavigationController::switchFromViewController(KWViewController& from, KWViewController& to, UIViewAnimationTransition transition)
{
    // A screen may release the stack's last other owner while it handles a message; this reference
    // keeps the members usable until the method returns.
    Ref protectedThis { *this };
    // The container is taken before the stack changes. If this is what loads it, loadView still
    // puts in the screen being left, so the transition has a view to start from.
    UIView& container = *view();
    announceSwitch(from, to, true);

    // The delegate, duration and transition apply to the block that is open, so they are set
    // between begin and commit. The views are exchanged inside it as well, which gives the
    // transition its before and after.
    UIView::beginAnimations({}, nullptr);
    UIView::setAnimationDelegate(this);
    UIView::setAnimationDidStopSelector(&KWNavigationController::switchAnimationDidStop);
    UIView::setAnimationDuration(viewTransitionDuration);
    UIView::setAnimationTransition(transition, &container, true);
    swapViews(from, to);
    UIView::commitAnimations();
    // Touches stay off until switchDidEnd turns them on again.
    container.setUserInteractionEnabled(false);
}

void KWNavigationController::switchFromViewController(KWViewController& from, KWViewController& to, const std::string& type, const std::string& subtype)
{
    Ref protectedThis { *this };
    UIView& container = *view();
    announceSwitch(from, to, true);

    swapViews(from, to);
    Ref transition = CATransition::animation();
    transition->setDelegate(this);
    transition->setType(type);
    // A fade comes from nowhere in particular.
    if (type != kCATransitionFade && !subtype.empty())
        transition->setSubtype(subtype);
    transition->setDuration(layerTransitionDuration);
    transition->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut));
    // switchDidEnd looks for an animation under this key to tell whether a layer transition is
    // still running.
    container.layer().addAnimation(transition.get(), switchAnimationKey);
    container.setUserInteractionEnabled(false);
}

void KWNavigationController::switchFromViewController(KWViewController& from, KWViewController& to, bool animated, const std::function<void()>& changeStack)
{
    if (animated) {
        switchFromViewController(from, to, UIViewAnimationTransition::FlipFromLeft);
        changeStack();
        return;
    }
    Ref protectedThis { *this };
    // The change of the stack can drop its reference to the screen being left, which is still to
    // hear viewDidDisappear.
    Ref protectedFrom { from };
    Ref protectedTo { to };
    announceSwitch(from, to, false);
    swapViews(from, to);
    // A screen that moves on as soon as it has appeared finds itself on top of the stack, as it
    // does at the end of an animated switch.
    changeStack();
    from.viewDidDisappear(false);
    to.viewDidAppear(false);
}

// The finished flag is ignored here and in animationDidStop, so an animation that was cut short
// also ends its switch.
void KWNavigationController::switchAnimationDidStop(const std::string&, bool, void*)
{
    switchDidEnd();
}

void KWNavigationController::animationDidStop(CAAnimation*, bool)
{
    switchDidEnd();
}

void KWNavigationController::switchDidEnd()
{
    Ref protectedThis { *this };
    // The end of a transition cut short by a later one comes while the later one still runs; the
    // container takes no touches until that one has ended too.
    if (!view()->layer().animationForKey(switchAnimationKey))
        view()->setUserInteractionEnabled(true);
    // Whatever the screens do when they hear it, the pair goes only after both have heard.
    std::vector<Ref<KWViewController>> pair = std::move(m_parameterArray);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The member is
    // then free for a switch that a screen starts from the messages below.
    m_parameterArray.clear();
    // A stop that finds no waiting pair, such as a second one for the same switch, sends nothing.
    if (pair.size() != 2)
        return;
    pair[0]->viewDidDisappear(true);
    pair[1]->viewDidAppear(true);
}

std::vector<std::string> KWNavigationController::viewControllerClassNames() const
{
    std::vector<std::string> names;
    for (auto& screen : m_controllers)
        names.push_back(screen->className());
    return names;
}
