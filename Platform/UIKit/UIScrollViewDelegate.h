#pragma once

class UIScrollView;

// What a scroll view tells about its scrolling. Every message is optional.
class UIScrollViewDelegate {
public:
    // After every change of the content offset: drags, glides, bounces, animations and jumps.
    virtual void scrollViewDidScroll(UIScrollView*) { }
    virtual void scrollViewWillBeginDragging(UIScrollView*) { }
    // The finger lifted; `willDecelerate` tells whether the view goes on moving by itself (a glide,
    // a bounce back from an edge, the settling on a page).
    virtual void scrollViewDidEndDragging(UIScrollView*, bool /*willDecelerate*/) { }
    virtual void scrollViewDidEndDecelerating(UIScrollView*) { }
    // An animated setContentOffset or scrollRectToVisible has arrived.
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView*) { }

    virtual ~UIScrollViewDelegate() = default;
};
