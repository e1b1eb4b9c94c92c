// UIView's animation blocks: property changes made between beginAnimations and commitAnimations
// take their new value at once and are drawn moving to it; the block's did-stop message comes
// once, on the run loop, when all of its animations are over.
#include "Platform/UIKit/UIViewAnimation.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/QuartzCore/CAAnimationTransaction.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/QuartzCore/CATransitionEffect.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"

#include <vector>

namespace {

constexpr double defaultDuration = 0.2;
constexpr const char transitionKey[] = "UIViewAnimation.transition";

// What an open block has gathered so far.
struct Block {
    std::string animationID;
    void* context { nullptr };
    RefPtr<NSObject> delegate;
    UIViewAnimationDidStopSelector didStopSelector;
    UIViewAnimationTransition transition { UIViewAnimationTransition::None };
    RefPtr<UIView> transitionView;
    RefPtr<CGImage> startPicture;
    RefPtr<CAAnimationTransaction> transaction;
};

std::vector<Block>& openBlocks()
{
    static auto* blocks = new std::vector<Block>;
    return *blocks;
}

Block* currentBlock()
{
    auto& blocks = openBlocks();
    return blocks.empty() ? nullptr : &blocks.back();
}

const char* timingFunctionName(UIViewAnimationCurve curve)
{
    switch (curve) {
    case UIViewAnimationCurve::EaseInOut:
        return kCAMediaTimingFunctionEaseInEaseOut;
    case UIViewAnimationCurve::EaseIn:
        return kCAMediaTimingFunctionEaseIn;
    case UIViewAnimationCurve::EaseOut:
        return kCAMediaTimingFunctionEaseOut;
    case UIViewAnimationCurve::Linear:
        return kCAMediaTimingFunctionLinear;
    }
    return kCAMediaTimingFunctionEaseInEaseOut;
}

const char* transitionType(UIViewAnimationTransition transition)
{
    switch (transition) {
    case UIViewAnimationTransition::None:
        return CATransitionTypeNone;
    case UIViewAnimationTransition::FlipFromLeft:
        return CATransitionTypeFlipFromLeft;
    case UIViewAnimationTransition::FlipFromRight:
        return CATransitionTypeFlipFromRight;
    case UIViewAnimationTransition::CurlUp:
        return CATransitionTypeCurlUp;
    case UIViewAnimationTransition::CurlDown:
        return CATransitionTypeCurlDown;
    }
    return CATransitionTypeNone;
}

// The view as it is shown now, in its own bounds, at the window's density.
RefPtr<CGImage> picture(UIView& view)
{
    CGRect bounds = view.bounds();
    UIWindow* window = view.window();
    RefPtr context = CGContext::createForDisplay(bounds.size, window ? window->scale() : 2);
    if (!context)
        return nullptr;
    context->translateCTM(-bounds.origin.x, -bounds.origin.y);
    view.layer().renderInContext(*context);
    return CGBitmapContextCreateImage(*context).ptr();
}

}

void UIViewAnimationDidStopSelector::failOnWrongClass(const NSObject& delegate, const char* expectedClass)
{
    NSAssertionFailureInMethod("setAnimationDidStopSelector:", &delegate, "the animation delegate %@ is not a %@", delegate.className(), expectedClass);
}

void UIView::beginAnimations(const std::string& animationID, void* context)
{
    Block block;
    block.animationID = animationID;
    block.context = context;
    block.transaction = makeRef<CAAnimationTransaction>(defaultDuration,
        CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut), nullptr);
    block.transaction->open();
    openBlocks().push_back(std::move(block));
}

void UIView::setAnimationDelegate(NSObject* delegate)
{
    if (Block* block = currentBlock())
        block->delegate = delegate;
}

void UIView::setAnimationDidStopSelector(UIViewAnimationDidStopSelector selector)
{
    if (Block* block = currentBlock())
        block->didStopSelector = std::move(selector);
}

void UIView::setAnimationDuration(double duration)
{
    if (Block* block = currentBlock())
        block->transaction->setDuration(duration);
}

void UIView::setAnimationCurve(UIViewAnimationCurve curve)
{
    if (Block* block = currentBlock())
        block->transaction->setTimingFunction(CAMediaTimingFunction::functionWithName(timingFunctionName(curve)));
}

void UIView::setAnimationTransition(UIViewAnimationTransition transition, UIView* view, bool)
{
    Block* block = currentBlock();
    if (!block || !view)
        return;
    block->transition = transition;
    block->transitionView = view;
    // The old picture is kept whether or not caching was asked for: the view is drawn turning from
    // it to its new content, and the changes themselves happen at once.
    block->startPicture = transition == UIViewAnimationTransition::None ? nullptr : picture(*view);
}

void UIView::commitAnimations()
{
    auto& blocks = openBlocks();
    if (blocks.empty())
        return;
    Block block = std::move(blocks.back());
    blocks.pop_back();
    Ref transaction = *block.transaction;

    if (block.transitionView) {
        Ref transition = CATransition::animation();
        transition->setType(transitionType(block.transition));
        transition->setDuration(transaction->duration());
        transition->setTimingFunction(&transaction->timingFunction());
        transition->setStartPicture(block.startPicture);
        CATransitionEffect::add(block.transitionView->layer(), transition, transitionKey, transaction.ptr());
    }

    // The delegate and the transitioning view stay alive until the block has ended.
    transaction->setCompletion([delegate = block.delegate, selector = block.didStopSelector, animationID = block.animationID,
                                   context = block.context, view = block.transitionView](bool finished) {
        if (delegate && selector)
            selector.send(*delegate, animationID, finished, context);
    });
    transaction->commit();
}
