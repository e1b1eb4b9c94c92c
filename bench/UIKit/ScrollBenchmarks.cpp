/*
 * Measures what one frame of scrolling a table costs, from moving the content offset to redrawing
 * the window. One object acts as both data source and delegate and describes 300 rows, while the
 * benchmark builds and draws the window once before timing starts. Each timed pass then moves the
 * offset and redraws, which makes the table ask for cells as rows come into view. The shared
 * application outlives the benchmark, so it is reset at the end.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITableViewDataSource.h"
#include "Platform/UIKit/UITableViewDelegate.h"
#include "Platform/UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

// An index list: five sections of 60 rows, each row an icon and a numbered title with a disclosure indicator.
class IndexRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfSectionsInTableView(UITableView*) override { return 5; }
    int numberOfRowsInSection(UITableView*, int) override { return 60; }
    std::string titleForHeaderInSection(UITableView*, int section) override { return "Section " + std::to_string(section + 1); }
    Ref<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        RefPtr cell = table->dequeueReusableCellWithIdentifier("row");
        // Null means there was no cell to reuse. The subviews are built only in this case; a
        // reused cell keeps its icon and label and just gets a new text.
        if (!cell) {
            cell = makeRef<UITableViewCell>(CGRectZero, "row");
            Ref icon = makeRef<UIView>(CGRectMake(0, 0, 73, 43));
            icon->setBackgroundColor(UIColor::colorWithRed(0.3f, 0.5f, 0.8f, 1).ptr());
            cell->contentView().addSubview(icon);
            cell->contentView().addSubview(makeRef<UILabel>(CGRectMake(75, 0, 200, 43)));
        }
        // The cast depends on the order of adding above: the icon is subview 0 and the label
        // subview 1.
        static_cast<UILabel&>(cell->contentView().subviews()[1].get()).setText(std::to_string(indexPath.row() + 1) + ": Picture title");
        return *cell;
    }
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(UITableView*, const NSIndexPath&) override
    {
        return UITableViewCellAccessoryType::DisclosureIndicator;
    }
};

// One frame of a glide through the list: the offset moves 12 points, new rows take reused
// cells, and the window redraws.
void BM_TableScrollFrame(benchmark::State& state)
{
    Ref window = makeRef<UIWindow>();
    window->setScale(2);
    Ref table = makeRef<UITableView>(CGRectMake(0, 64, 320, 416));
    IndexRows rows;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    window->makeKeyAndVisible();
    // The first full draw happens here so that it stays out of the timed loop.
    window->displayIfNeeded();
    CGFloat limit = table->contentSize().height - table->bounds().size.height;
    CGFloat y = 0;
    for (auto _ : state) {
        y += 12;
        // Starting over from the top keeps the offset within the content however many iterations
        // run.
        if (y > limit)
            y = 0;
        table->setContentOffset(CGPointMake(0, y));
        benchmark::DoNotOptimize(window->displayIfNeeded());
    }
    UIApplication::sharedApplication().reset();
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMicrosecond);

}
