/*
 * Lists the stored test results, newest first, with a plot above them once at least two carry a
 * logMAR value. Loading the view and each later appearance run reload, which reads the store anew
 * into m_results; the rows, the export and the detail screen all work from that copy, the rows by
 * index. The text functions take the fixed English wording kept in a result and rebuild it in the
 * person's language, and wording they do not recognise is shown as stored.
 */
#include "Classes/MyResultsViewController.h"

#include "Classes/AcuityHistoryPlotView.h"
#include "Classes/CheckupSession.h"
#include "Classes/ResultDetailViewController.h"
#include "Classes/ResultStore.h"
#include "Classes/ResultsExport.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSDateFormatter.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"

#include <algorithm>
#include <cstdio>

static KWClassRegistration<MyResultsViewController> registration;

namespace {

// The height at which arrange starts stacking its views. With a notice the next view begins at 45
// + 50 = 95, without one at 45.
constexpr CGFloat listTop = 45;
constexpr CGFloat noticeHeight = 50;
// "2026-12-21T16:45:03Z" on the person's clock, as their region writes a date and time; anything
// else as it is.
std::string readableDate(const std::string& iso)
{
    std::optional<NSDateFormatter::Moment> moment = NSDateFormatter::localMomentFromISO8601(iso);
    return moment ? NSDateFormatter(NSLocale::currentLocale()).dateTimeString(*moment) : iso;
}

std::string testName(const TestResult& result)
{
    if (result.test == TestResult::testAcuity)
        return NSLocalizedString("Acuity");
    if (result.test == TestResult::testColourPlates)
        return NSLocalizedString("Color plates");
    if (result.test == TestResult::testColourOrdering)
        return NSLocalizedString("Color IQ");
    // A test that matches none of the three constants is shown under its stored name, so its row
    // still has a title.
    return result.test;
}

// A colour ordering result as ColorOrderingRecord keeps it, "Score 3, error score 40, axis Deutan",
// in the person's language; anything else as it is.
std::string shownOrderingResult(const std::string& recorded)
{
    int score = 0;
    int errorScore = 0;
    // Room for 31 characters and the closing zero. The width in the scan's %31 depends on this
    // size, so the two must change together.
    char axis[32] = {};
    // All three fields must convert, otherwise the stored text is returned. The set [^\n] accepts
    // spaces, so an axis of several words is read whole.
    if (std::sscanf(recorded.c_str(), "Score %d, error score %d, axis %31[^\n]", &score, &errorScore, axis) != 3)
        return recorded;
    return NSString::stringWithFormat(NSLocalizedString("Score %i, error score %i, axis %@"), score, errorScore, NSLocalizedString(axis));
}

}

MyResultsViewController::~MyResultsViewController()
{
    // The table calls back through the pointers set in viewDidLoad. They are cleared so that a
    // table outliving this screen no longer calls into it.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

void MyResultsViewController::registerClass()
{
    UIClassDescription<MyResultsViewController, KWViewController>()
        .outlet("table", &MyResultsViewController::m_table)
        .outlet("noticeLabel", &MyResultsViewController::m_noticeLabel)
        .outlet("emptyLabel", &MyResultsViewController::m_emptyLabel)
        .outlet("plotView", &MyResultsViewController::m_plotView)
        .outlet("downloadButton", &MyResultsViewController::m_downloadButton)
        .action("backAction", &MyResultsViewController::backAction)
        .action("downloadAction", &MyResultsViewController::downloadAction)
        .registerClass();
}

std::string MyResultsViewController::rowTitle(const TestResult& result)
{
    if (result.eye == "right")
        return NSString::stringWithFormat(NSLocalizedString("%@, right eye: %@"), testName(result), shownResult(result));
    if (result.eye == "left")
        return NSString::stringWithFormat(NSLocalizedString("%@, left eye: %@"), testName(result), shownResult(result));
    // Another eye value goes in untranslated: "both" gives "Acuity, both: " and the result. An
    // empty one drops the comma part too.
    if (!result.eye.empty())
        return testName(result) + ", " + result.eye + ": " + shownResult(result);
    return testName(result) + ": " + shownResult(result);
}

std::string MyResultsViewController::shownResult(const TestResult& result)
{
    if (result.test == TestResult::testColourPlates)
        return CheckupSession::shownColourText(result.result);
    if (result.test == TestResult::testColourOrdering)
        return shownOrderingResult(result.result);
    // Tests whether a logMAR is present, not its size, so 0.0 counts as a value. An acuity result
    // without one falls through to its stored text.
    if (result.test == TestResult::testAcuity && result.logMAR)
        return CheckupSession::shownAcuityText(*result.logMAR);
    return result.result;
}

std::string MyResultsViewController::shownDetail(const TestResult& result)
{
    // The details as the check-up and the colour ordering keep them; what follows the last colon
    // (lines read, plate numbers, an arrangement) reads the same in every language.
    const char* kept = result.detail.c_str();
    // Filled by %n with the number of characters read so far, which sscanf does not count in its
    // return value. It stays 0 when the wording breaks off after the last number, so consumed > 0
    // proves that the whole fixed part matched.
    int consumed = 0;
    int counts[5] = {};
    // For "32 letters right; lines read: 1-6" the scan returns 1, counts[0] is 32 and consumed is
    // 30, so the remainder is "1-6". If nothing follows the colon, the remainder is empty.
    if (std::sscanf(kept, "%d letters right; lines read: %n", &counts[0], &consumed) == 1 && consumed > 0)
        return NSString::stringWithFormat(NSLocalizedString("%i letters right; lines read: %@"), counts[0], result.detail.substr(static_cast<size_t>(consumed)));
    // The three forms begin differently, with a number, "red-green" and "Confusion", so a detail
    // fits one of them at most. A form that failed before leaves consumed at 0 for this scan.
    if (std::sscanf(kept, "red-green plates missed %d of %d, blue-yellow plates missed %d of %d, not sure %d; deciding plates: %n", &counts[0],
            &counts[1], &counts[2], &counts[3], &counts[4], &consumed)
            == 5
        && consumed > 0) {
        return NSString::stringWithFormat(
            NSLocalizedString("red-green plates missed %i of %i, blue-yellow plates missed %i of %i, not sure %i; deciding plates: %@"), counts[0],
            counts[1], counts[2], counts[3], counts[4], result.detail.substr(static_cast<size_t>(consumed)));
    }
    double confusion = 0;
    double selectivity = 0;
    if (std::sscanf(kept, "Confusion index %lf, selectivity index %lf; arrangement %n", &confusion, &selectivity, &consumed) == 2 && consumed > 0) {
        // The localized variant writes the decimals as the region does: 1.257 becomes 1.26, or
        // 1,26 where a comma is used.
        return NSString::localizedStringWithFormat(NSLocalizedString("Confusion index %.2f, selectivity index %.2f; arrangement %@"), confusion,
            selectivity, result.detail.substr(static_cast<size_t>(consumed)));
    }
    return result.detail;
}

std::string MyResultsViewController::rowSubtitle(const TestResult& result)
{
    std::string subtitle = readableDate(result.date);
    if (result.correction == "glasses")
        return NSString::stringWithFormat(NSLocalizedString("%@ · with glasses"), subtitle);
    if (result.correction == "none")
        return NSString::stringWithFormat(NSLocalizedString("%@ · no glasses"), subtitle);
    // A correction other than the two above, the empty one included, adds nothing to the date.
    return subtitle;
}

void MyResultsViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    if (m_table) {
        m_table->setDataSource(this);
        m_table->setDelegate(this);
    }
    // The button's action ends in saveFile, so the button is hidden where the application cannot
    // save files.
    if (m_downloadButton)
        m_downloadButton->setHidden(!UIApplication::sharedApplication().canSaveFiles());
    std::optional<std::string> notice;
    // This opening serves the notice or the error only; the rows come from reload, which opens the
    // store for itself.
    if (auto store = ResultStore::openInDocuments())
        notice = (*store)->takeNotice();
    else
        m_error = store.error();
    // A notice from the store comes first, then an empty text when there was no error, and last
    // the error itself. The text has to be set before reload, which looks at the label to decide
    // whether to make room for it.
    if (m_noticeLabel)
        m_noticeLabel->setText(notice ? *notice
                : m_error.empty()      ? ""
                                       : NSString::stringWithFormat(NSLocalizedString("Your results cannot be read: %@"), m_error));
    reload();
}

void MyResultsViewController::viewWillAppear(bool animated)
{
    KWViewController::viewWillAppear(animated);
    if (isViewLoaded())
        reload();
}

void MyResultsViewController::reload()
{
    auto store = ResultStore::openInDocuments();
    // A store that does not open gives an empty list instead of keeping the earlier rows.
    m_results = store ? (*store)->resultsNewestFirst() : std::vector<TestResult>();
    int acuityResults = static_cast<int>(std::count_if(m_results.begin(), m_results.end(), [](const TestResult& result) { return result.logMAR.has_value(); }));
    // Only results with a logMAR count towards the plot: one acuity result among six rows keeps it
    // hidden, two show it.
    bool showsPlot = acuityResults >= 2;
    if (m_plotView)
        m_plotView->setResults(m_results);
    if (m_emptyLabel)
        m_emptyLabel->setHidden(!m_results.empty());
    arrange(showsPlot, m_noticeLabel && !m_noticeLabel->text().empty());
    // Comes after m_results has been replaced, because the table takes its row count and cells
    // from it; until this call it still shows the old rows.
    if (m_table)
        m_table->reloadData();
}

// The notice and the plot take the top of the screen only when they have something to show.
void MyResultsViewController::arrange(bool showsPlot, bool showsNotice)
{
    // Moves down as views are placed. With notice and plot both shown, the notice lies at 45, the
    // plot at 95 and the table at 95 + plotHeight. A hidden view is positioned as well but adds no
    // height.
    CGFloat top = listTop;
    if (m_noticeLabel) {
        m_noticeLabel->setHidden(!showsNotice);
        KWViewUtil::setFrameOriginY(*m_noticeLabel, top);
        top += showsNotice ? noticeHeight : 0;
    }
    if (m_plotView) {
        m_plotView->setHidden(!showsPlot);
        KWViewUtil::setFrameOriginY(*m_plotView, top);
        top += showsPlot ? plotHeight : 0;
    }
    if (m_table) {
        // The table fills what is left: with a bottom edge at 460 and top at 95 it is 365 high.
        CGFloat bottom = CGRectGetMaxY(view()->bounds());
        m_table->setFrame(CGRectMake(0, top, view()->bounds().size.width, bottom - top));
    }
}

void MyResultsViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromLeft);
}

void MyResultsViewController::downloadAction()
{
    // Reversed into a copy for the file; m_results keeps its own order, on which the row indexes
    // depend.
    std::vector<TestResult> oldestFirst(m_results.rbegin(), m_results.rend());
    UIApplication::sharedApplication().saveFile("kestrova-results.csv", "text/csv", ResultsExport::csv(oldestFirst));
}

int MyResultsViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_results.size());
}

Ref<UITableViewCell> MyResultsViewController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    RefPtr<UITableViewCell> cell = table ? table->dequeueReusableCellWithIdentifier(reuseIdentifier) : nullptr;
    RefPtr<UILabel> title;
    RefPtr<UILabel> subtitle;
    if (!cell) {
        // Without a table to ask, the row height falls back to 50.
        cell = makeRef<UITableViewCell>(CGRectMake(0, 0, 320, table ? table->rowHeight() : 50), reuseIdentifier).ptr();
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        title = makeRef<UILabel>(CGRectMake(10, 4, 270, 24)).ptr();
        title->setFont(UIFont::boldSystemFontOfSize(14).ptr());
        subtitle = makeRef<UILabel>(CGRectMake(10, 27, 270, 18)).ptr();
        subtitle->setFont(UIFont::systemFontOfSize(12).ptr());
        subtitle->setTextColor(makeRef<UIColor>(CGColor { 0.38f, 0.45f, 0.33f, 1 }).ptr());
        // Title first, subtitle second: the branch for a reused cell finds the labels by this
        // order, as subviews 0 and 1.
        cell->contentView().addSubview(*title);
        cell->contentView().addSubview(*subtitle);
    } else {
        // A subview that is not a label makes the cast null, and the checks below then skip its
        // text.
        title = dynamic_cast<UILabel*>(&cell->contentView().subviews()[0].get());
        subtitle = dynamic_cast<UILabel*>(&cell->contentView().subviews()[1].get());
    }
    const TestResult& result = m_results[static_cast<size_t>(indexPath.row())];
    // Set for new and reused cells alike, since a reused one still carries the texts of its former
    // row.
    if (title)
        title->setText(rowTitle(result));
    if (subtitle)
        subtitle->setText(rowSubtitle(result));
    return *cell;
}

void MyResultsViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    // A row outside the current list is ignored before m_results is indexed with it.
    if (indexPath.row() < 0 || indexPath.row() >= static_cast<int>(m_results.size()))
        return;
    Ref detail = KWViewUtil::initWithNibNameUsingClassName<ResultDetailViewController>(m_results[static_cast<size_t>(indexPath.row())]);
    if (KWNavigationController* stack = kwNavigationController())
        stack->pushViewController(detail, kCATransitionMoveIn, kCATransitionFromRight);
}
