#pragma once

#include "Classes/TapAwareScrollViewDelegate.h"
#include "KWLibrary/KWViewController.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/UIKit/UIScrollViewDelegate.h"

#include <array>
#include <string>
#include <vector>

class PictureBrowseView;
class TapAwareScrollView;
class UIBarButtonItem;
class UINavigationBar;
class UIToolbar;
class UIView;
struct PictureGallery;

// A gallery's paged browser: one picture per page in a paging scroll view, of which only the
// current page and its two neighbours exist. The top bar names the gallery with the number of
// the current picture; the bottom bar holds the buttons and a hint. Both bars are translucent,
// fade out 5 s after they were shown and come back on a single tap; a double tap flips the
// current page. The list button opens the gallery's index, which sends the browser back to a
// chosen picture by its key.
class PictureBrowserViewController : public KWViewController, public TapAwareScrollViewDelegate, public UIScrollViewDelegate {
public:
    static constexpr double hideBarDelay = 5.0;
    static constexpr double barAnimationDuration = 0.4;
    static constexpr CGFloat shownBarAlpha = 0.8f;
    static constexpr const char* hintText = "Double tap image to show Description";

    ~PictureBrowserViewController() override;
    static void registerClass();

    UINavigationBar* upBar() const { return m_upBar.get(); }
    void setUpBar(UINavigationBar*);
    UIToolbar* downBar() const { return m_downBar.get(); }
    void setDownBar(UIToolbar*);
    UIBarButtonItem* playBarButton() const { return m_playBarButton.get(); }
    void setPlayBarButton(UIBarButtonItem*);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadImagePk();
    void loadScrollViewWithPage(int page);
    int currentImageNumber() const { return m_currentImageNumber; }
    void setCurrentImageNumber(int);
    void scrollToPage(int page);
    void scrollToPageWithPk(int pk);

    void activateHideBarTimer(bool);
    void showBar(bool show, bool animated);
    void showbar_AnimationDidStop(const std::string& animationID, bool finished, void* context);
    void hidebar_AnimationDidStop(const std::string& animationID, bool finished, void* context);
    void timerCall(NSTimer*);

    void didTapWithCount(int tapCount, CGPoint) override;
    void scrollViewDidScroll(UIScrollView*) override;

    void homeAction();
    void listAction();
    void privouseImageAction();
    void playImageAction();
    void nextImageAction();

    // What the screen shows, for its owner's checks.
    int imageCount() const { return m_imageCount; }
    const std::vector<int>& pkArray() const { return m_pkArray; }
    // Slot i holds page i or nothing.
    const std::vector<RefPtr<PictureBrowseView>>& imageBrowseViewArray() const { return m_imageBrowseViewArray; }
    TapAwareScrollView* scrollView() const { return m_scrollView.get(); }
    bool isPlaying() const { return m_isPlaying; }
    bool scrollViewIsShowing() const { return m_scrollViewIsShowing; }
    bool scrollViewIsScrolling() const { return m_scrollViewIsScrolling; }
    NSTimer* hideBarTimer() const { return m_hideBarTimer.get(); }

protected:
    PictureBrowserViewController(NibNamedAfterClass, const PictureGallery&);

    // A page of the gallery's own class showing the picture of the key, clipped to its bounds.
    virtual Ref<PictureBrowseView> makePage(const CGRect& frame, int pk) const = 0;
    // The gallery's index list.
    virtual Ref<KWViewController> makeList() const = 0;

private:
    // The top bar and the bottom bar, either null when the layout has none.
    std::array<UIView*, 2> bars() const;

    const PictureGallery& m_gallery;
    RefPtr<UINavigationBar> m_upBar;
    RefPtr<UIToolbar> m_downBar;
    RefPtr<UIBarButtonItem> m_playBarButton;
    bool m_isPlaying { false };
    // Not owned: the run loop holds a scheduled timer, and the timer holds the browser, until it
    // fires or is invalidated.
    WeakPtr<NSTimer> m_hideBarTimer;
    RefPtr<TapAwareScrollView> m_scrollView;
    bool m_scrollViewIsShowing { false };
    bool m_scrollViewIsScrolling { false };
    int m_imageCount { 0 };
    std::vector<int> m_pkArray;
    int m_currentImageNumber { 0 };
    std::vector<RefPtr<PictureBrowseView>> m_imageBrowseViewArray;
};
