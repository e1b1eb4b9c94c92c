#pragma once

#include "Classes/TestResult.h"
#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UITableViewDataSource.h"
#include "Platform/UIKit/UITableViewDelegate.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UITableView.h"
#include "Classes/AcuityHistoryPlotView.h"

#include <string>
#include <vector>

// The results kept, newest first, each row with its date, test, eye and glasses answer; a row
// opens its detail. Above the list, with two or more acuity results, each eye's logMAR over time.
// A notice of a results file that could not be read is shown once. In the browser "Download"
// saves the results as CSV.
class MyResultsViewController : public KWViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr const char* reuseIdentifier = "MyResultsRow";
    static constexpr CGFloat plotHeight = 120;

    using KWViewController::KWViewController;
    ~MyResultsViewController() override;
    static void registerClass();

    const std::vector<TestResult>& results() const { return m_results; }
    UITableView* table() const { return m_table.get(); }
    UILabel* noticeLabel() const { return m_noticeLabel.get(); }
    AcuityHistoryPlotView* plotView() const { return m_plotView.get(); }

    void viewDidLoad() override;
    // A result deleted on its detail screen is gone when the list shows again.
    void viewWillAppear(bool animated) override;

    void backAction();
    void downloadAction();

    // "21 Dec 2026 16:45 · Acuity, right eye · no glasses".
    static std::string rowTitle(const TestResult&);
    static std::string rowSubtitle(const TestResult&);
    // The result as kept (in English, as exported), in the person's language.
    static std::string shownResult(const TestResult&);
    // The same for its detail.
    static std::string shownDetail(const TestResult&);

    int numberOfRowsInSection(UITableView*, int section) override;
    Ref<UITableViewCell> cellForRowAtIndexPath(UITableView*, const NSIndexPath&) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) override;

private:
    void reload();
    void arrange(bool showsPlot, bool showsNotice);

    std::vector<TestResult> m_results;
    std::string m_error;
    RefPtr<UITableView> m_table;
    RefPtr<UILabel> m_noticeLabel;
    RefPtr<UILabel> m_emptyLabel;
    RefPtr<AcuityHistoryPlotView> m_plotView;
    RefPtr<UIButton> m_downloadButton;
};
