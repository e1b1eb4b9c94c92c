#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/QuartzCore/CAAnimationDelegate.h"
#include "Platform/UIKit/UIView.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The application's screen stack. It shows one screen at a time: the top screen's view is the only
// subview of the stack's container view, which fills the application frame. Going forward or back
// swaps that subview, at once or animated: by a view transition of the whole container (a flip or
// a page curl) or by a layer transition on the container's layer (move-in, reveal, fade ...).
// While an animated switch runs the stack keeps both screens alive and the container takes no
// touches; the screens hear the four appearance messages.
class KWNavigationController : public UIViewController, public CAAnimationDelegate {
public:
    static constexpr double viewTransitionDuration = 1.0;
    static constexpr double layerTransitionDuration = 0.5;
    static constexpr const char* switchAnimationKey = "KWNavigationController.switch";

    // initWithRootViewController:
    explicit KWNavigationController(KWViewController& root);
    ~KWNavigationController() override;

    KWViewController& topViewController() const { return m_controllers.back(); }
    // A copy: later changes of the stack do not show in it.
    std::vector<Ref<KWViewController>> viewControllers() const { return m_controllers; }
    // The screens' class names from the root to the top, as the script's `stack` shows them.
    std::vector<std::string> viewControllerClassNames() const;

    void pushViewController(KWViewController&, UIViewAnimationTransition);
    void pushViewController(KWViewController&, const std::string& type, const std::string& subtype);
    void pushViewController(KWViewController&, bool animated);

    // These do nothing while the stack holds only its root.
    void replaceTopViewControllerWithViewController(KWViewController&, UIViewAnimationTransition);
    void replaceTopViewControllerWithViewController(KWViewController&, bool animated);
    void popViewControllerTransition(UIViewAnimationTransition);
    void popViewControllerAnimated(bool);
    void popViewControllerCATransitionType(const std::string& type, const std::string& subtype);
    void popToRootViewControllerTransition(UIViewAnimationTransition);
    void popToRootViewControllerAnimated(bool);
    void popToRootViewControllerCATransitionType(const std::string& type, const std::string& subtype);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The end of a view transition's animation block.
    void switchAnimationDidStop(const std::string& animationID, bool finished, void* context);
    // The end of a layer transition.
    void animationDidStop(CAAnimation*, bool finished) override;

private:
    // How the screens change places: at once, by a view transition or by a layer transition.
    struct Switch {
        enum class Kind { Immediate, ViewTransition, LayerTransition };
        Kind kind { Kind::Immediate };
        UIViewAnimationTransition transition { UIViewAnimationTransition::None };
        std::string_view type;
        std::string_view subtype;

        static Switch immediate() { return {}; }
        static Switch viewTransition(UIViewAnimationTransition transition) { return { Kind::ViewTransition, transition, {}, {} }; }
        static Switch viewTransitionOr(bool animated, UIViewAnimationTransition transition) { return animated ? viewTransition(transition) : immediate(); }
        static Switch layerTransition(std::string_view type, std::string_view subtype) { return { Kind::LayerTransition, {}, type, subtype }; }
    };
    void push(KWViewController&, const Switch&);
    void replaceTop(KWViewController&, const Switch&);
    // Takes the stack down to its first `remaining` screens.
    void popTo(size_t remaining, const Switch&);

    // Runs the switch and makes the change of the stack that goes with it: an animated switch
    // changes the stack once its animation has begun, an immediate one before the screens hear
    // that the switch is over.
    void switchFromViewController(KWViewController& from, KWViewController& to, const Switch&, const std::function<void()>& changeStack);
    void switchFromViewController(KWViewController& from, KWViewController& to, UIViewAnimationTransition);
    void switchFromViewController(KWViewController& from, KWViewController& to, bool animated, const std::function<void()>& changeStack);
    void switchFromViewController(KWViewController& from, KWViewController& to, const std::string& type, const std::string& subtype);
    // Loads to's view and tells both screens what is coming; an animated switch also keeps the
    // pair until its end.
    void announceSwitch(KWViewController& from, KWViewController& to, bool animated);
    void switchDidEnd();
    // Takes from's view out of the container and puts to's in.
    void swapViews(KWViewController& from, KWViewController& to);
    bool holdsOnlyRoot() const { return m_controllers.size() == 1; }

    // Index 0 is the root; never empty.
    std::vector<Ref<KWViewController>> m_controllers;
    // (the screen being left, the screen being shown) while an animated switch runs.
    std::vector<Ref<KWViewController>> m_parameterArray;
};
