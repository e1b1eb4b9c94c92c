/*
 * Plays seeded random touches and waits on the whole application and checks after each event that
 * its screens still obey a set of rules. The constructor loads the main interface and launches the
 * application; run() then alternates playOne() with checkInvariants() and stops at the first
 * broken rule. Touches and simulated time both go through m_touches, and the event draws come from
 * m_random, so a seed can replay a run. The application, the documents folder and the screen's
 * pixels per inch belong to the process, so one soak must be destroyed, which resets them, before
 * the next is built.
 */
#include "tests/reliability/soak/Soak.h"

#include "Classes/ColorIQView.h"
#include "Classes/ColorIQViewController.h"
#include "Classes/EyeChartViewController.h"
#include "Classes/Kestrova2AppDelegate.h"
#include "Classes/PictureBrowseView.h"
#include "Classes/PictureBrowserViewController.h"
#include "Classes/RootViewController.h"
#include "Classes/TapAwareScrollView.h"
#include "KWLibrary/KWDatabaseManager.h"
#include "Platform/UIKit/UIViewFinder.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBackendHooks.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UIToolbar.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TouchSimulator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr CGFloat screenWidth = 320;
constexpr CGFloat screenHeight = 480;

// Long enough for every switch (1 s at most), bar fade (0.4 s), flip (0.75 s) and glide to end.
constexpr double settleSeconds = 1.5;

// One hidden, nearly transparent or disabled ancestor rules out the whole branch. Position is not
// looked at, so a view scrolled out of sight still counts; targetPoint() brings its point back
// onto the screen.
bool showsOnScreen(const UIView& view)
{
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01f || !v->isUserInteractionEnabled())
            return false;
    }
    return true;
}

void collectTargets(UIView& view, std::vector<UIView*>& targets)
{
    bool target = dynamic_cast<UIControl*>(&view) || dynamic_cast<UITableViewCell*>(&view) || dynamic_cast<ColorIQView*>(&view);
    if (target && showsOnScreen(view))
        targets.push_back(&view);
    // The search goes on below a target too, so a table cell and a button inside it are separate
    // candidates. The order follows the view tree, which lets the same draw pick the same view in
    // a replay.
    for (auto& subview : view.subviews())
        collectTargets(*subview, targets);
}

// The tests read the rule's name as the text before the first colon, so a rule name must not
// contain one.
std::string describe(const std::string& rule, const std::string& detail)
{
    return rule + ": " + detail;
}

// Pages are held only for the current picture and its neighbours: on page 0 of 5, slots 0 and 1
// hold a page and slots 2 to 4 are null. A browser without a scroll view yet has nothing to check.
std::optional<std::string> checkBrowser(const PictureBrowserViewController& browser)
{
    const TapAwareScrollView* scrollView = browser.scrollView();
    if (!scrollView)
        return std::nullopt;
    const auto& pages = browser.imageBrowseViewArray();
    int current = browser.currentImageNumber();
    if (static_cast<int>(pages.size()) != browser.imageCount())
        return describe("browser window", "page slots do not match the picture count");
    size_t pagesHeld = 0;
    for (int index = 0; index < static_cast<int>(pages.size()); ++index) {
        bool inWindow = index >= current - 1 && index <= current + 1;
        const PictureBrowseView* page = pages[static_cast<size_t>(index)].get();
        // Unequal in both directions: a page missing inside the window and a page still held
        // outside it are each a broken rule.
        if (inWindow != (page != nullptr)) {
            std::ostringstream out;
            out << "page " << index << (page ? " held" : " missing") << " with the current page " << current;
            return describe("browser window", out.str());
        }
        if (page && page->superview() != scrollView)
            return describe("browser window", "page " + std::to_string(index) + " is not in the scroll view");
        pagesHeld += page ? 1 : 0;
    }
    // The slots cannot show a page that was dropped from the array but left in the scroll view, so
    // the pages there are counted separately.
    size_t pagesInScrollView = 0;
    for (auto& subview : scrollView->subviews())
        pagesInScrollView += dynamic_cast<PictureBrowseView*>(subview.ptr()) ? 1 : 0;
    if (pagesInScrollView != pagesHeld)
        return describe("browser window", std::to_string(pagesInScrollView) + " pages in the scroll view, " + std::to_string(pagesHeld) + " held");
    return std::nullopt;
}

// The title names the current page, one-based, of the gallery's count, and the current page is
// one of the gallery's.
std::optional<std::string> checkCounter(const PictureBrowserViewController& browser)
{
    int current = browser.currentImageNumber();
    int count = browser.imageCount();
    if (!browser.scrollView() || count < 1)
        return std::nullopt;
    if (current < 0 || current >= count)
        return describe("counter", browser.className() + " is on page " + std::to_string(current) + " of " + std::to_string(count));
    const UINavigationItem* item = browser.upBar() ? browser.upBar()->topItem() : nullptr;
    std::string title = item ? item->title() : std::string();
    // Current page 2 of 12 gives ": 3/12". The leading colon and space matter: without them a
    // title ending in "13/20" would pass for page 3 of 20.
    std::string counter = ": " + std::to_string(current + 1) + "/" + std::to_string(count);
    // The length is compared first because the subtraction is unsigned and would wrap on a shorter
    // title, making compare() throw. A missing bar or item leaves the title empty and fails here.
    if (title.size() < counter.size() || title.compare(title.size() - counter.size(), counter.size(), counter) != 0)
        return describe("counter", browser.className() + " shows \"" + title + "\" on page " + std::to_string(current + 1) + " of " + std::to_string(count));
    return std::nullopt;
}

// The bars' hide timer of a screen that has one.
bool holdsHideTimer(const KWViewController& screen)
{
    NSTimer* timer = nullptr;
    if (auto* browser = dynamic_cast<const PictureBrowserViewController*>(&screen))
        timer = browser->hideBarTimer();
    else if (auto* chart = dynamic_cast<const EyeChartViewController*>(&screen))
        timer = chart->hideBarTimer();
    // A screen may still point at a timer that has been invalidated; only one that can still fire
    // counts.
    return timer && timer->isValid();
}

// A bar at rest is either fully shown or fully gone, so the alphas are compared exactly. The
// caller must make sure that no animation is running, since a fade passes through the values
// between. Null bars are skipped.
std::optional<std::string> checkBars(const std::string& screen, std::initializer_list<const UIView*> bars, CGFloat shownAlpha)
{
    for (const UIView* bar : bars) {
        if (bar && bar->alpha() != shownAlpha && bar->alpha() != 0)
            return describe("bars", screen + " bar at alpha " + std::to_string(bar->alpha()) + " with no animation running");
    }
    return std::nullopt;
}

std::optional<std::string> checkBoard(ColorIQViewController& board, bool animating)
{
    // A dragged block is away from its slot, so the rules below hold only once it has been let go.
    if (board.isDragging())
        return std::nullopt;
    if (!board.view()->isUserInteractionEnabled())
        return describe("board", "an idle board takes no touches");
    for (int row = 0; row < ColorIQViewController::rowCount; ++row) {
        std::vector<int> colorIDs;
        for (int slot = 0; slot < ColorIQViewController::slotCount; ++slot) {
            const ColorIQView* block = board.blockAt(row, slot);
            std::string where = "row " + std::to_string(row) + " slot " + std::to_string(slot);
            if (!block)
                return describe("board", where + " is open on an idle board");
            if (block->serialNumberInQueue() != slot)
                return describe("board", where + " holds a block numbered " + std::to_string(block->serialNumberInQueue()));
            // The slots before the first movable one and after the last are fixed: their blocks
            // have colour 0 and never leave their place.
            bool fixed = slot < ColorIQViewController::firstMovableSlot || slot > ColorIQViewController::lastMovableSlot;
            // Movable blocks may be gliding between slots while an animation runs, so their frames
            // are checked only at rest; fixed ones are checked even then.
            if ((fixed || !animating) && block->frame() != ColorIQViewController::slotFrame(row, slot))
                return describe("board", where + "'s block is not at rest in its slot");
            if (fixed && block->colorID() != 0)
                return describe("board", where + " (fixed) has colour " + std::to_string(block->colorID()));
            if (!fixed)
                colorIDs.push_back(block->colorID());
        }
        // Once sorted, index i must hold colour i + 1. A duplicate shows as a shift: 1, 2, 2, 4
        // fails at index 2, which holds 2 instead of 3.
        std::sort(colorIDs.begin(), colorIDs.end());
        for (int i = 0; i < static_cast<int>(colorIDs.size()); ++i) {
            if (colorIDs[static_cast<size_t>(i)] != i + 1)
                return describe("board", "row " + std::to_string(row) + " is not a permutation of 1 to 8");
        }
    }
    return std::nullopt;
}

}

Soak::Soak(Options options)
    : m_options(std::move(options))
    , m_random(m_options.seed)
    , m_pixelsPerInchFound(UIScreen::mainScreen().pixelsPerInch())
{
    // The board shuffles with rand(), which the application never seeds: the soak does, so that
    // a seed replays the same run.
    std::srand(static_cast<unsigned>(m_options.seed));
    // Both folders are set before the layout is loaded and the application launched, so that
    // neither step starts with those of an earlier run.
    NSBundle::mainBundle().setResourcePath(m_options.bundleFolder);
    NSSetDocumentDirectory(m_options.documentsFolder);
    UIApplication& application = UIApplication::sharedApplication();
    application.setStartsURLOpener(false);
    auto loaded = UILayoutLoader::loadMainInterface(UILayoutLoader::pathForLayout("MainWindow"));
    if (!loaded) {
        std::fprintf(stderr, "soak: the main interface did not load: %s\n", loaded.error().c_str());
        std::abort();
    }
    m_interface = std::move(*loaded);
    // Read from m_interface and not from loaded, whose contents have just been moved out. A
    // delegate of another class gives null and ends the process below.
    m_delegate = dynamic_cast<Kestrova2AppDelegate*>(m_interface.delegate.get());
    if (!m_delegate || !m_interface.window) {
        std::fprintf(stderr, "soak: the main interface has no application delegate or window\n");
        std::abort();
    }
    m_touches = std::make_unique<TouchSimulator>(*m_interface.window);
    m_delegate->applicationDidFinishLaunching(&application);
}

Soak::~Soak()
{
    // Animations still running are played out first, while the window and the delegate are there
    // to receive their ends. The delegate then hears of the termination before the database
    // manager is released and the application reset.
    settle();
    UIApplication& application = UIApplication::sharedApplication();
    m_delegate->applicationWillTerminate(&application);
    KWDatabaseManager::releaseSharedDatabaseManager();
    UIBackendHooks::setScreenStackDescriber(nullptr);
    application.reset();
    NSSetDocumentDirectory({});
    // A calibration saved during the run is the process's until it ends; the next run in this
    // process starts as this one did.
    UIScreen::mainScreen().setPixelsPerInch(m_pixelsPerInchFound);
}

UIWindow& Soak::window() const
{
    return *m_interface.window;
}

void Soak::settle()
{
    // Time advances at least once, even with nothing running, and then until no animation is left.
    // Ten turns, 15 simulated seconds, are the limit, so an animation that repeats without end
    // cannot hang the soak.
    for (int turn = 0; turn < 10 && (CAAnimationEngine::shared().runningCount() || turn == 0); ++turn)
        m_touches->advance(settleSeconds);
}

// False means that no view shows the text and nothing was touched. After a tap the screen has been
// given time to settle, so the caller can look at the result at once.
bool Soak::tapViewShowing(const std::string& text)
{
    auto button = UIViewFinder::viewShowing(window(), text);
    if (!button)
        return false;
    m_touches->tap(button->center);
    settle();
    return true;
}

std::optional<Soak::Failure> Soak::run(std::uint64_t count)
{
    // The count is a total over the life of the soak: run(300) followed by run(500) plays 200 more
    // events. The number goes up before the check, so a failure names its event counting from 1,
    // as trace() does.
    while (m_eventsPlayed < count) {
        playOne();
        ++m_eventsPlayed;
        if (auto broken = checkInvariants())
            return Failure { m_eventsPlayed, *broken };
    }
    return std::nullopt;
}

std::optional<std::string> Soak::checkInvariants()
{
    KWNavigationController* stack = m_delegate->navigationController();
    if (!stack)
        return describe("stack", "no screen stack");
    auto screens = stack->viewControllers();
    // This must come before the lines that use front() and back(), which are undefined on an empty
    // list.
    if (screens.empty())
        return describe("stack", "the stack is empty");
    if (!dynamic_cast<RootViewController*>(screens.front().ptr()))
        return describe("stack", "the root is " + screens.front()->className() + ", not the home menu");

    // During a transition two screens may show and touches may be off, so several rules wait until
    // nothing is animating.
    bool animating = CAAnimationEngine::shared().runningCount() != 0;
    if (!animating) {
        if (!stack->view()->isUserInteractionEnabled())
            return describe("touches", "the stack takes no touches though no transition runs");
        const auto& shown = stack->view()->subviews();
        if (shown.size() != 1 || shown[0].ptr() != screens.back()->view())
            return describe("stack", "the container does not show only the top screen, " + screens.back()->className());
    }
    // A screen that has left the stack goes when its switch has ended, whatever it had running; only
    // the top screen may hold a timer, so that none fires on a screen covered or gone.
    auto onStack = [&](const KWViewController* screen) {
        return std::any_of(screens.begin(), screens.end(), [&](auto& held) { return held.ptr() == screen; });
    };
    for (auto& screen : screens) {
        // Each screen found on the stack is remembered once. The entry does not keep it alive: its
        // get() gives null when the screen is gone, which is how the lifetime rule can tell a
        // released screen from a lingering one.
        if (std::none_of(m_screensSeen.begin(), m_screensSeen.end(), [&](auto& seen) { return seen.get() == screen.ptr(); }))
            m_screensSeen.emplace_back(screen.ptr());
    }
    // Entries of screens that are gone must be removed before the loop below, which dereferences
    // every one.
    std::erase_if(m_screensSeen, [](auto& seen) { return !seen.get(); });
    const KWViewController* top = screens.back().ptr();
    for (auto& seen : m_screensSeen) {
        const KWViewController& screen = *seen.get();
        if (!animating && !onStack(&screen))
            return describe("lifetime", screen.className() + " is off the stack and alive after its switch has ended");
        // This holds during transitions as well: a screen must have stopped its timer by the time
        // another one covers it.
        if (&screen != top && holdsHideTimer(screen))
            return describe("timers", screen.className() + " holds a hide timer though it is not on top");
    }

    for (auto& screen : screens) {
        if (auto* browser = dynamic_cast<PictureBrowserViewController*>(screen.ptr())) {
            // The counter goes first, so a current page outside the gallery is reported as such
            // and not as a wrong window of pages.
            if (auto broken = checkCounter(*browser))
                return broken;
            if (auto broken = checkBrowser(*browser))
                return broken;
            if (!animating) {
                if (auto broken = checkBars(browser->className(), { browser->upBar(), browser->downBar() }, PictureBrowserViewController::shownBarAlpha))
                    return broken;
            }
        } else if (auto* chart = dynamic_cast<EyeChartViewController*>(screen.ptr()); chart && chart->isViewLoaded() && !animating) {
            // These bars are opaque when shown, so full alpha is 1 here, while the picture browser
            // has a constant of its own.
            if (auto broken = checkBars(chart->className(), { chart->downBar(), chart->fakeBar() }, 1))
                return broken;
        } else if (auto* board = dynamic_cast<ColorIQViewController*>(screen.ptr()); board && window().activeTouchCount() == 0) {
            if (auto broken = checkBoard(*board, animating))
                return broken;
        }
    }
    return std::nullopt;
}

CGPoint Soak::randomPoint()
{
    return CGPointMake(static_cast<CGFloat>(uniform(0, screenWidth)), static_cast<CGFloat>(uniform(0, screenHeight)));
}

CGPoint Soak::targetPoint()
{
    std::vector<UIView*> targets;
    collectTargets(window(), targets);
    // About three points in ten fall anywhere, to reach gaps and views that are not targets. With
    // no target the second condition is not evaluated, so no number is drawn for it.
    if (targets.empty() || uniform(0, 1) < 0.3)
        return randomPoint();
    UIView& target = *targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(m_random)];
    CGRect bounds = target.bounds();
    // Stays in the middle of the target: a view 100 wide is touched between 20 and 80 from its
    // left edge. The origin is added because the bounds of a scrolled view need not start at 0.
    CGPoint inside = CGPointMake(bounds.origin.x + bounds.size.width * static_cast<CGFloat>(uniform(0.2, 0.8)),
        bounds.origin.y + bounds.size.height * static_cast<CGFloat>(uniform(0.2, 0.8)));
    CGPoint point = target.convertPointToView(inside, nullptr);
    // A target outside the screen gives the nearest point on it, at most (319, 479), so the touch
    // may land on some other view.
    point.x = std::clamp<CGFloat>(point.x, 0, screenWidth - 1);
    point.y = std::clamp<CGFloat>(point.y, 0, screenHeight - 1);
    return point;
}

void Soak::trace(const char* what, CGPoint from, CGPoint to, double seconds) const
{
    // The event being played is not counted yet, hence the + 1: with traceFrom 100 the first line
    // printed is for event 100, when 99 have been played.
    if (m_eventsPlayed + 1 < m_options.traceFrom)
        return;
    std::fprintf(stderr, "soak event %llu at %.3f: %s (%.1f, %.1f) -> (%.1f, %.1f) over %.3f s on %s\n",
        static_cast<unsigned long long>(m_eventsPlayed + 1), m_touches->now(), what, from.x, from.y, to.x, to.y, seconds,
        m_delegate->navigationController()->topViewController().className().c_str());
}

void Soak::playOne()
{
    // Counted before the event is played, so the event belongs to the screen it starts on and not
    // to one it opens.
    ++m_screensOnTop[m_delegate->navigationController()->topViewController().className()];
    // Taps lead, as they do for a person; waits let timers and animations run out.
    static constexpr std::pair<Kind, int> weights[] = {
        { Kind::Tap, 40 }, { Kind::DoubleTap, 12 }, { Kind::Drag, 16 }, { Kind::Flick, 12 }, { Kind::LongPress, 6 }, { Kind::Wait, 14 },
    };
    int total = 0;
    for (auto& weight : weights)
        total += weight.second;
    // The weights add up to 100. A draw of 45 is not below 40, so 40 is taken off, and the
    // remaining 5 is below 12: a double tap. The draw is always below the total, so some kind is
    // found.
    int draw = std::uniform_int_distribution<int>(0, total - 1)(m_random);
    Kind kind = Kind::Wait;
    for (auto& weight : weights) {
        if (draw < weight.second) {
            kind = weight.first;
            break;
        }
        draw -= weight.second;
    }

    TouchSimulator& touches = *m_touches;
    switch (kind) {
    case Kind::Tap: {
        CGPoint point = targetPoint();
        double hold = uniform(0.02, 0.25);
        trace("tap", point, point, hold);
        touches.tap(point, hold);
        break;
    }
    case Kind::DoubleTap: {
        CGPoint point = targetPoint();
        double gap = uniform(0.03, 0.3);
        trace("double tap", point, point, gap);
        touches.tap(point, uniform(0.02, 0.12));
        touches.advance(gap);
        // The second tap lands up to 4 points away from the first in each direction, like a finger
        // that does not come down twice on the same spot.
        touches.tap(CGPointMake(point.x + static_cast<CGFloat>(uniform(-4, 4)), point.y + static_cast<CGFloat>(uniform(-4, 4))), uniform(0.02, 0.12));
        break;
    }
    case Kind::Drag:
    case Kind::Flick: {
        CGPoint from = targetPoint();
        // Half the drags go anywhere; the others run mostly sideways, up to 320 across but 60 up
        // or down. They may end 20 points off the screen: from x 300, a move of 200 stops at 340.
        CGPoint to = uniform(0, 1) < 0.5 ? randomPoint()
                                         : CGPointMake(std::clamp<CGFloat>(from.x + static_cast<CGFloat>(uniform(-320, 320)), -20, screenWidth + 20),
                                             std::clamp<CGFloat>(from.y + static_cast<CGFloat>(uniform(-60, 60)), -20, screenHeight + 20));
        bool flick = kind == Kind::Flick;
        double seconds = flick ? uniform(0.04, 0.15) : uniform(0.2, 1.5);
        // A flick is a drag with few steps in a short time, so each step covers more ground and
        // the finger leaves at speed.
        unsigned steps = flick ? std::uniform_int_distribution<unsigned>(2, 4)(m_random) : std::uniform_int_distribution<unsigned>(4, 24)(m_random);
        trace(flick ? "flick" : "drag", from, to, seconds);
        touches.drag(from, to, seconds, steps);
        break;
    }
    case Kind::LongPress: {
        CGPoint point = targetPoint();
        double hold = uniform(0.5, 3);
        trace("long press", point, point, hold);
        touches.down(point);
        touches.advance(hold / 2);
        // Halfway through, the finger shifts by up to 3 points, so the press also meets a small
        // move. The finger is lifted before the case ends, so the rules are not checked in the
        // middle of the press.
        touches.move(CGPointMake(point.x + static_cast<CGFloat>(uniform(-3, 3)), point.y + static_cast<CGFloat>(uniform(-3, 3))));
        touches.advance(hold / 2);
        touches.up(point);
        break;
    }
    case Kind::Wait: {
        // One wait in five lasts 4 to 7 seconds, much longer than any animation, to let slower
        // timers fire.
        double seconds = uniform(0, 1) < 0.8 ? uniform(0.05, 1.2) : uniform(4, 7);
        trace("wait", CGPointZero, CGPointZero, seconds);
        touches.advance(seconds);
        break;
    }
    }
    // The gap before the next event.
    touches.advance(uniform(0, 1) < 0.5 ? uniform(0.0, 0.1) : uniform(0.1, 0.6));
    // Zero turns drawing off and also keeps the remainder from dividing by zero. With 50, the
    // window is drawn after events 50, 100 and so on.
    if (m_options.displayEvery && (m_eventsPlayed + 1) % m_options.displayEvery == 0)
        window().displayIfNeeded();
}
