// A scroll moves the pixels already drawn and draws only what comes into view: what the window
// shows after any run of scroll steps must equal what drawing everything afresh shows.
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITableViewDataSource.h"
#include "Platform/UIKit/UITableViewDelegate.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/ManualClockTest.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Three sections with pinned headers, rows of text in two colours with disclosure indicators.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfSectionsInTableView(UITableView*) override { return 3; }
    int numberOfRowsInSection(UITableView*, int) override { return 25; }
    std::string titleForHeaderInSection(UITableView*, int section) override { return "Section " + std::to_string(section + 1); }
    Ref<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        RefPtr cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = makeRef<UITableViewCell>(CGRectZero, "row");
            cell->contentView().addSubview(makeRef<UIView>(CGRectMake(4, 4, 36, 36)));
            cell->contentView().addSubview(makeRef<UILabel>(CGRectMake(48, 0, 200, 43)));
        }
        int row = indexPath.row();
        cell->contentView().subviews()[0].get().setBackgroundColor(UIColor::colorWithRed(0.1f * static_cast<CGFloat>(row % 10), 0.5f, 0.8f, 1).ptr());
        static_cast<UILabel&>(cell->contentView().subviews()[1].get()).setText(std::to_string(row + 1) + ": " + titles[row % 3]);
        return *cell;
    }
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(UITableView*, const NSIndexPath&) override
    {
        return UITableViewCellAccessoryType::DisclosureIndicator;
    }
    std::vector<std::string> titles { "Color Test Plates", "Vision Illusion", "Eye Chart" };
};

class ScrollDrawingTest : public ManualClockTest {
protected:
    void SetUp() override
    {
        ManualClockTest::SetUp();
        window->setScale(2);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->addSubview(table);
        window->makeKeyAndVisible();
        window->displayIfNeeded();
    }
    void TearDown() override
    {
        UIApplication::sharedApplication().reset();
        ManualClockTest::TearDown();
    }

    // The pixels of the table's part of the window.
    std::vector<uint8_t> shown()
    {
        CGContext& surface = window->surface();
        CGRect frame = table->frame();
        auto first = static_cast<size_t>(frame.origin.y * 2);
        auto height = static_cast<size_t>(frame.size.height * 2);
        const uint8_t* begin = surface.data() + first * surface.bytesPerRow();
        return { begin, begin + height * surface.bytesPerRow() };
    }
    std::vector<uint8_t> drawnAfresh()
    {
        // A new surface is drawn whole.
        window->setScale(1);
        window->setScale(2);
        window->displayIfNeeded();
        return shown();
    }
    CGFloat dirtyArea() const
    {
        CGFloat area = 0;
        for (const CGRect& rect : window->dirtyRects())
            area += rect.size.width * rect.size.height;
        return area;
    }

    Rows rows;
    Ref<UIWindow> window = makeRef<UIWindow>();
    Ref<UITableView> table = makeRef<UITableView>(CGRectMake(0, 64, 320, 416));
};

}

TEST_F(ScrollDrawingTest, StepsDrawOnlyWhatComesIntoViewAndShowWhatAFullDrawingShows)
{
    struct Case {
        const char* name;
        std::vector<CGFloat> offsets;
    };
    const Case cases[] = {
        { "down in small steps", { 12, 24, 36.5f, 41 } },
        { "a step longer than a row, past a section's header", { 700, 1130, 1171 } },
        { "back up", { 1100, 1093, 400, 390 } },
    };
    for (const Case& scroll : cases) {
        SCOPED_TRACE(scroll.name);
        table->setContentOffset(CGPointZero);
        window->displayIfNeeded();
        for (CGFloat offset : scroll.offsets) {
            CGFloat step = std::abs(offset - table->contentOffset().y);
            table->setContentOffset(CGPointMake(0, offset));
            // Only the strip coming into view waits to be drawn, when the step keeps some in view.
            if (step < table->bounds().size.height) {
                EXPECT_LE(dirtyArea(), step * 320 + 1);
            }
            window->displayIfNeeded();
        }
        std::vector<uint8_t> scrolled = shown();
        EXPECT_TRUE(scrolled == drawnAfresh());
    }
}

TEST_F(ScrollDrawingTest, ChangesWaitingToBeDrawnMoveWithTheScroll)
{
    // Something in the list changes and the list scrolls before the window draws: the change must
    // be drawn where the scroll takes it, not left in the pixels the scroll moves.
    Ref marker = makeRef<UIView>(CGRectMake(250, 150, 60, 60));
    marker->setBackgroundColor(UIColor::redColor().ptr());
    table->addSubview(marker);
    window->displayIfNeeded();
    marker->setBackgroundColor(UIColor::blueColor().ptr());
    table->setContentOffset(CGPointMake(0, 30));
    window->displayIfNeeded();
    std::vector<uint8_t> scrolled = shown();
    EXPECT_TRUE(scrolled == drawnAfresh());
}

TEST_F(ScrollDrawingTest, WhatIsDrawnOverTheListIsDrawnAgainInstead)
{
    // A translucent bar over the top of the list: its pixels are not the list's to move.
    Ref bar = makeRef<UIView>(CGRectMake(0, 64, 320, 44));
    bar->setBackgroundColor(UIColor::colorWithRed(0.4f, 0.55f, 0.2f, 0.7f).ptr());
    window->addSubview(bar);
    window->displayIfNeeded();
    table->setContentOffset(CGPointMake(0, 20));
    EXPECT_GE(dirtyArea(), 320 * 416);
    window->displayIfNeeded();
    std::vector<uint8_t> scrolled = shown();
    EXPECT_TRUE(scrolled == drawnAfresh());
}
