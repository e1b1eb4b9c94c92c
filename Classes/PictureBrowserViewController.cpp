/*
 * Runs the paged gallery on a list of keys, where a key's index is also its page's place in the
 * scroll view. The previous and next buttons only ask the scroll view to move; its scroll reports
 * then set the current number, which builds and drops pages and renews the title. The bars follow
 * a cycle of their own: appearing starts a one-shot timer, its firing fades them out, a single tap
 * brings them back, and the end of that fade starts the timer again.
 */
#include "Classes/PictureBrowserViewController.h"

#include "Classes/PictureBrowseView.h"
#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Classes/TapAwareScrollView.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIStringDrawing.h"
#include "Platform/UIKit/UIToolbar.h"

#include <algorithm>
#include <cmath>

static KWClassRegistration<PictureBrowserViewController> registration;

void PictureBrowserViewController::registerClass()
{
    // Layouts refer to outlets and actions by these strings, so a method can be renamed freely but
    // its string must keep matching the layout.
    UIClassDescription<PictureBrowserViewController, KWViewController>()
        .outlet("upBar", &PictureBrowserViewController::setUpBar)
        .outlet("downBar", &PictureBrowserViewController::setDownBar)
        .outlet("playBarButton", &PictureBrowserViewController::setPlayBarButton)
        .action("homeAction", &PictureBrowserViewController::homeAction)
        .action("listAction", &PictureBrowserViewController::listAction)
        .action("privouseImageAction", &PictureBrowserViewController::privouseImageAction)
        .action("playImageAction", &PictureBrowserViewController::playImageAction)
        .action("nextImageAction", &PictureBrowserViewController::nextImageAction)
        .registerClass();
}

PictureBrowserViewController::PictureBrowserViewController(NibNamedAfterClass nib, const PictureGallery& gallery)
    : KWViewController(nib)
    , m_gallery(gallery)
{
    // The keys come first because the slot array takes its size from their count. Later loops use
    // that count to index both arrays, so the two must stay equally long.
    loadImagePk();
    m_currentImageNumber = 0;
    m_imageBrowseViewArray.assign(static_cast<size_t>(m_imageCount), nullptr);
}

PictureBrowserViewController::~PictureBrowserViewController()
{
    // The scroll view exists only once the view has loaded. Something else may still hold it when
    // the browser goes, so its pointers back to the browser are cleared.
    if (m_scrollView) {
        m_scrollView->setTapDelegate(nullptr);
        m_scrollView->setDelegate(nullptr);
    }
}

void PictureBrowserViewController::setUpBar(UINavigationBar* bar)
{
    m_upBar = bar;
}

void PictureBrowserViewController::setDownBar(UIToolbar* bar)
{
    m_downBar = bar;
}

void PictureBrowserViewController::setPlayBarButton(UIBarButtonItem* button)
{
    m_playBarButton = button;
}

std::array<UIView*, 2> PictureBrowserViewController::bars() const
{
    return { m_upBar.get(), m_downBar.get() };
}

void PictureBrowserViewController::loadImagePk()
{
    m_pkArray = PictureGalleryContent::loadImagePk(m_gallery);
    m_imageCount = static_cast<int>(m_pkArray.size());
}

void PictureBrowserViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    UIView& root = *view();

    m_scrollView = makeRef<TapAwareScrollView>(root.bounds());
    m_scrollView->setTapDelegate(this);
    m_scrollView->setDelegate(this);
    m_scrollView->setBackgroundColor(UIColor::blackColor().ptr());
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    CGSize page = KWViewUtil::frameSize(*m_scrollView);
    // Ten pictures on a page 320 wide give a content width of 3200. The content is no taller than
    // the page, so paging runs sideways only.
    m_scrollView->setContentSize(CGSizeMake(page.width * static_cast<CGFloat>(m_imageCount), page.height));
    // Index 0 puts the scroll view beneath the bars, which would otherwise be covered by it.
    root.insertSubview(*m_scrollView, 0);

    if (m_upBar)
        m_upBar->setTintColor(makeRef<UIColor>(galleryBarTint).ptr());
    if (m_downBar)
        m_downBar->setTintColor(makeRef<UIColor>(galleryBarTint).ptr());
    for (UIView* bar : bars()) {
        if (bar)
            bar->setAlpha(shownBarAlpha);
    }

    if (m_downBar) {
        auto hint = makeRef<UILabel>();
        hint->setBackgroundColor(UIColor::clearColor().ptr());
        hint->setText(NSLocalizedString(hintText));
        hint->setTextColor(UIColor::whiteColor().ptr());
        hint->setFont(UIFont::systemFontOfSize(12).ptr());
        CGSize size = sizeWithFont(hint->text(), hint->font(), 2147483648.0f, UILineBreakMode::WordWrap);
        hint->setFrame(CGRectMake(0, 0, size.width, size.height));
        std::vector<Ref<UIBarButtonItem>> items = m_downBar->items();
        // The hint goes in first and the flexible space then takes the same index, pushing the
        // hint along: A, B, C becomes A, space, hint, B, C. On an empty bar the index is 0.
        size_t insertionPoint = std::min<size_t>(1, items.size());
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertionPoint), makeRef<UIBarButtonItem>(hint.get()));
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertionPoint), makeRef<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace));
        m_downBar->setItems(std::move(items));
    }

    // Needed for the first pages and the title: setCurrentImageNumber returns early for a number
    // that has not changed, so a report for page 0 would load nothing.
    loadScrollViewWithPage(m_currentImageNumber);
}

void PictureBrowserViewController::viewDidAppear(bool animated)
{
    KWViewController::viewDidAppear(animated);
    if (m_upBar && m_upBar->alpha() != 0)
        activateHideBarTimer(true);
    m_scrollViewIsShowing = true;
}

void PictureBrowserViewController::viewWillDisappear(bool animated)
{
    KWViewController::viewWillDisappear(animated);
    // A timer left running would hide the bars while the browser is covered.
    activateHideBarTimer(false);
    m_scrollViewIsShowing = false;
}

// For page 5 it keeps 4, 5 and 6 and drops the rest. Pages still in range are reused, so a flipped
// one stays flipped, while one that was dropped is built anew with its front showing. The title
// takes its number from m_currentImageNumber and not from the argument, so callers must set that
// first.
void PictureBrowserViewController::loadScrollViewWithPage(int page)
{
    CGSize size = m_scrollView ? KWViewUtil::frameSize(*m_scrollView) : CGSizeZero;
    for (int index = 0; index < m_imageCount; ++index) {
        RefPtr<PictureBrowseView>& slot = m_imageBrowseViewArray[static_cast<size_t>(index)];
        if (index < page - 1 || index > page + 1) {
            if (slot) {
                slot->removeFromSuperview();
                slot = nullptr;
            }
        } else if (!slot && m_scrollView) {
            Ref<PictureBrowseView> pageView = makePage(CGRectMake(size.width * static_cast<CGFloat>(index), 0, size.width, size.height), m_pkArray[static_cast<size_t>(index)]);
            m_scrollView->addSubview(pageView);
            slot = pageView.ptr();
        }
    }
    if (m_upBar && m_upBar->topItem())
        m_upBar->topItem()->setTitle(NSString::stringWithFormat(NSLocalizedString(m_gallery.titleFormat), m_currentImageNumber + 1, m_imageCount));
}

// Does no range check of its own; the scroll handler clamps the number before passing it in.
void PictureBrowserViewController::setCurrentImageNumber(int number)
{
    if (number == m_currentImageNumber)
        return;
    m_currentImageNumber = number;
    if (m_scrollView)
        loadScrollViewWithPage(number);
}

void PictureBrowserViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    float width = KWViewUtil::frameSizeWidth(*scrollView);
    float x = scrollView->contentOffset().x;
    float position = x / width;
    // The number changes only within a tenth of a page boundary. At width 320, x = 290 gives 0.906
    // and selects page 1, x = 340 gives 1.06 and also selects page 1, and x = 480 gives 1.5 and
    // changes nothing. Rounding down matters left of the first page: x = -10 gives page -1 with
    // fraction 0.97, hence page 0.
    int page = static_cast<int>(std::floor(position));
    double fraction = static_cast<double>(position - static_cast<float>(page));
    // Past either end (a drag held beyond the first or last page) the end page stays current.
    int lastPage = std::max(0, m_imageCount - 1);
    if (fraction > 0.9)
        setCurrentImageNumber(std::clamp(page + 1, 0, lastPage));
    else if (fraction < 0.1)
        setCurrentImageNumber(std::clamp(page, 0, lastPage));
    m_scrollViewIsScrolling = false;
}

// Leaves the current number to the scroll reports. The move is animated only while the browser is
// on screen; a choice made in the index list, which covers it, jumps straight to the page.
void PictureBrowserViewController::scrollToPage(int page)
{
    if (!m_scrollView)
        return;
    CGFloat width = KWViewUtil::frameSize(*m_scrollView).width;
    CGFloat height = KWViewUtil::frameSizeHeight(*m_scrollView);
    m_scrollView->scrollRectToVisible(CGRectMake(width * static_cast<CGFloat>(page), 0, width, height), m_scrollViewIsShowing);
}

// A key not in the gallery leaves the browser where it is.
void PictureBrowserViewController::scrollToPageWithPk(int pk)
{
    for (int index = 0; index < m_imageCount; ++index) {
        if (m_pkArray[static_cast<size_t>(index)] == pk)
            scrollToPage(index);
    }
}

void PictureBrowserViewController::nextImageAction()
{
    // The target is counted from the current number, so a second press early in the slide aims at
    // the same page again.
    if (m_currentImageNumber < m_imageCount - 1)
        scrollToPage(m_currentImageNumber + 1);
}

void PictureBrowserViewController::privouseImageAction()
{
    if (m_scrollViewIsScrolling)
        return;
    m_scrollViewIsScrolling = true;
    if (m_currentImageNumber >= 1)
        scrollToPage(m_currentImageNumber - 1);
}

void PictureBrowserViewController::playImageAction()
{
    if (m_scrollViewIsScrolling)
        return;
    m_scrollViewIsScrolling = true;
    m_isPlaying = !m_isPlaying;
    if (m_playBarButton)
        m_playBarButton->setImage(UIImage::imageNamed(m_isPlaying ? "btn_play.png" : "btn_pause.png").get());
}

void PictureBrowserViewController::homeAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void PictureBrowserViewController::listAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(makeList(), kCATransitionMoveIn, kCATransitionFromTop);
}

void PictureBrowserViewController::didTapWithCount(int tapCount, CGPoint)
{
    // A report comes a quarter of a second after the tap, when the browser may have been covered
    // or popped meanwhile.
    if (!m_scrollViewIsShowing)
        return;
    // A double tap flips the current page if its slot is filled. A single tap toggles the bars,
    // taking the top bar's alpha as the state of both, so without a top bar it does nothing.
    if (tapCount == 2) {
        if (m_currentImageNumber >= 0 && m_currentImageNumber < m_imageCount) {
            if (RefPtr<PictureBrowseView> page = m_imageBrowseViewArray[static_cast<size_t>(m_currentImageNumber)])
                page->flip();
        }
    } else if (tapCount == 1 && m_upBar)
        showBar(m_upBar->alpha() == 0, true);
}

// Cancels a pending timer before starting another, so at most one is waiting and a new start
// counts the full delay again.
void PictureBrowserViewController::activateHideBarTimer(bool start)
{
    if (NSTimer* pending = m_hideBarTimer.get())
        pending->invalidate();
    m_hideBarTimer = nullptr;
    if (start)
        m_hideBarTimer = NSTimer::scheduledTimerWithTimeInterval(hideBarDelay, *this, &PictureBrowserViewController::timerCall, nullptr, false).ptr();
}

void PictureBrowserViewController::timerCall(NSTimer*)
{
    // Dropped before showBar, which cancels the pending timer when hiding and would otherwise
    // invalidate the one now firing.
    m_hideBarTimer = nullptr;
    showBar(false, true);
}

// Shown bars lie above the scroll view and hidden ones below it. The scroll view must already
// exist, as the bars are placed relative to it.
void PictureBrowserViewController::showBar(bool show, bool animated)
{
    UIView& root = *view();
    CGFloat alpha = show ? shownBarAlpha : 0;
    if (!animated) {
        for (UIView* bar : bars()) {
            if (!bar)
                continue;
            bar->setAlpha(alpha);
            if (show)
                root.insertSubviewAboveSubview(*bar, *m_scrollView);
            else
                root.insertSubviewBelowSubview(*bar, *m_scrollView);
        }
        return;
    }
    // Bars are raised before they fade in, or the scroll view would cover the fade. When hiding,
    // they are lowered only in hidebar_AnimationDidStop, so that the fade out can be seen; the
    // pending timer is cancelled because its work is being done now.
    if (show) {
        for (UIView* bar : bars()) {
            if (bar)
                root.insertSubviewAboveSubview(*bar, *m_scrollView);
        }
    } else
        activateHideBarTimer(false);

    UIView::beginAnimations();
    UIView::setAnimationDelegate(this);
    if (show)
        UIView::setAnimationDidStopSelector(&PictureBrowserViewController::showbar_AnimationDidStop);
    else
        UIView::setAnimationDidStopSelector(&PictureBrowserViewController::hidebar_AnimationDidStop);
    UIView::setAnimationDuration(barAnimationDuration);
    UIView::setAnimationTransition(UIViewAnimationTransition::None, &root, true);
    for (UIView* bar : bars()) {
        if (bar)
            bar->setAlpha(alpha);
    }
    UIView::commitAnimations();
}

void PictureBrowserViewController::showbar_AnimationDidStop(const std::string&, bool, void*)
{
    // Finished or not, the bars fade again later, but only on a browser that is still up and whose
    // bars were not hidden meanwhile: a timer on a covered or popped browser would keep it alive and
    // hide its bars behind the person's back, and one left by a fade-in that a hide cut short would
    // hide the next bars shown almost at once.
    if (m_scrollViewIsShowing && m_upBar && m_upBar->alpha() != 0)
        activateHideBarTimer(true);
}

void PictureBrowserViewController::hidebar_AnimationDidStop(const std::string&, bool finished, void*)
{
    // A hide cut short by a new show must not lower the bars that the show has just raised.
    if (!finished)
        return;
    UIView& root = *view();
    for (UIView* bar : bars()) {
        if (bar)
            root.insertSubviewBelowSubview(*bar, *m_scrollView);
    }
}
