/*
 * Checks how a table lays out rows and headers, reuses cells, tracks a pressed row and lets go of
 * a freed data source. One Rows object serves as both data source and delegate; its default
 * sections hold 10, 0 and 30 rows. Cells are asked for during layout, so a test that changes the
 * rows calls reloadData and then layoutIfNeeded before looking, and one that scrolls uses
 * scrollTo, which lays out too. The labels name section and row, so their texts tell which rows
 * are on screen.
 */
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITableViewDataSource.h"
#include "Platform/UIKit/UITableViewDelegate.h"
#include "Platform/UIKit/UITableViewSectionHeader.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* identifier = "row";

// An object, as a screen is: the table forgets it once it is freed.
class Rows : public NSObject, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Titles and counts are both indexed by section, and the number of sections comes from the
    // titles. A test that changes one must keep the other the same length.
    std::vector<std::string> titles { "Color", "Shape", "Other" };
    std::vector<int> counts { 10, 0, 30 };
    // Counts new cells only, so the difference between this and the rows shown tells how many were
    // reused.
    int cellsMade { 0 };
    std::vector<NSIndexPath> chosen;
    std::optional<UITableViewCellAccessoryType> accessory;

    int numberOfSectionsInTableView(UITableView*) override { return static_cast<int>(titles.size()); }
    int numberOfRowsInSection(UITableView*, int section) override { return counts[static_cast<size_t>(section)]; }
    std::string titleForHeaderInSection(UITableView*, int section) override { return titles[static_cast<size_t>(section)]; }
    Ref<UITableViewCell> cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        RefPtr cell = table->dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            ++cellsMade;
            cell = makeRef<UITableViewCell>(CGRectZero, identifier);
            // The label is added only when the cell is made. A reused cell thus still has exactly
            // one, and taking the first subview below and in textOf stays valid.
            cell->contentView().addSubview(makeRef<UILabel>(CGRectMake(10, 0, 200, 43)));
        }
        Ref label = static_cast<UILabel&>(cell->contentView().subviews().front().get());
        // Set for new and reused cells alike, since a reused one still shows its former row.
        // Numbers start at one: row 0 of "Color" reads "Color 1".
        label->setText(titles[static_cast<size_t>(indexPath.section())] + " " + std::to_string(indexPath.row() + 1));
        return *cell;
    }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override { chosen.push_back(indexPath); }
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(UITableView*, const NSIndexPath&) override { return accessory; }
};

std::string textOf(const UITableViewCell& cell)
{
    return static_cast<const UILabel&>(cell.contentView().subviews().front().get()).text();
}

class TableViewTest : public KeyWindowTest {
protected:
    void SetUp() override
    {
        KeyWindowTest::SetUp();
        m_window->addSubview(table);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        // Lays out once, so each test starts with its first cells and headers in place.
        table->layoutIfNeeded();
    }
    void scrollTo(CGFloat y)
    {
        table->setContentOffset(CGPointMake(0, y));
        table->layoutIfNeeded();
    }

    Ref<UITableView> table = makeRef<UITableView>(CGRectMake(0, 64, 320, 416));
    // Declared after the table and so destroyed before it, which relies on the table forgetting a
    // freed data source and delegate.
    Rows rows;
};

TEST_F(TableViewTest, RowsAre44HighUnderHeadersOf22AndOnlyVisibleRowsHaveCells)
{
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), CGRectMake(0, 22, 320, 44));
    EXPECT_EQ(table->rectForHeaderInSection(1), CGRectMake(0, 22 + 440, 320, 22)) << "an empty section keeps its header";
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2)), CGRectMake(0, 22 + 440 + 22 + 22, 320, 44));
    // Three headers of 22 and 40 rows of 44 make 66 + 1760 = 1826 points.
    EXPECT_EQ(table->contentSize(), CGSizeMake(320, 66 + 40 * 44));

    // 416 points show the header and rows 1 to 9 of the first section, the last one in part.
    auto cellsOnScreen = [&] {
        std::set<std::string> texts;
        for (auto& cell : table->visibleCells()) {
            EXPECT_EQ(cell->superview(), table.ptr());
            EXPECT_TRUE(CGRectIntersectsRect(cell->frame(), table->bounds()));
            texts.insert(textOf(cell));
        }
        return texts;
    };
    // Below the first header 416 - 22 = 394 points remain, room for 8 whole rows and part of a
    // ninth.
    EXPECT_EQ(cellsOnScreen().size(), 9u);
    EXPECT_EQ(rows.cellsMade, 9);

    // Steps of 20 points are shorter than a row, so rows come and go a few at a time and their
    // cells can be handed on.
    for (CGFloat y = 0; y <= 1400; y += 20)
        scrollTo(y);
    // At 1400 the view reaches to 1816. The last section's rows begin at 506, so its row 21 covers
    // 1386 to 1430 and row 30 covers 1782 to 1826; both are shown in part.
    EXPECT_EQ(cellsOnScreen(), (std::set<std::string> { "Other 21", "Other 22", "Other 23", "Other 24", "Other 25", "Other 26", "Other 27", "Other 28", "Other 29", "Other 30" }));
    EXPECT_LE(rows.cellsMade, 11) << "cells that scrolled out were handed back";
    size_t subviewCells = 0;
    // Headers are subviews too, hence the cast to pick out cells. Equal counts mean that no cell
    // waiting for reuse is left among the subviews.
    for (auto& subview : table->subviews())
        subviewCells += dynamic_cast<UITableViewCell*>(subview.ptr()) ? 1 : 0;
    EXPECT_EQ(subviewCells, table->visibleCells().size());
}

TEST_F(TableViewTest, AHeaderStaysAtTheTopWhileItsSectionScrollsAndIsPushedAwayByTheNext)
{
    auto headerFrames = [&] {
        std::vector<std::pair<std::string, CGFloat>> frames;
        for (auto& header : table->visibleHeaders())
            frames.emplace_back(header->title(), header->frame().origin.y);
        return frames;
    };
    using Frames = std::vector<std::pair<std::string, CGFloat>>;
    EXPECT_EQ(headerFrames(), (Frames { { "Color", 0 } }));
    scrollTo(200);
    EXPECT_EQ(headerFrames(), (Frames { { "Color", 200 }, { "Shape", 462 }, { "Other", 484 } })) << "pinned";
    // Pinned at 450, the header would reach to 472 and overlap the next one at 462, so it is held
    // at 462 - 22 = 440.
    scrollTo(450);
    // The empty "Shape" section's header, at 462, pushes "Color" up.
    EXPECT_EQ(headerFrames(), (Frames { { "Color", 440 }, { "Shape", 462 }, { "Other", 484 } }));
    scrollTo(900);
    EXPECT_EQ(headerFrames(), (Frames { { "Other", 900 } }));
    // The last subview is drawn in front, so the pinned header covers the rows passing beneath it.
    EXPECT_EQ(table->subviews().back().ptr(), table->visibleHeaders().back().ptr()) << "headers in front of the rows";
}

TEST_F(TableViewTest, ATableAtRestWithHeadersShownAsksForNoMoreLayoutOrDrawing)
{
    scrollTo(200);
    ASSERT_EQ(table->visibleHeaders().size(), 3u);
    // The first call draws what the scrolling left to do. After it, placing the pinned headers
    // must not mark anything for drawing again, or a table at rest would redraw without end.
    m_window->displayIfNeeded();
    EXPECT_FALSE(m_window->needsDisplay());
    EXPECT_EQ(m_window->displayIfNeeded(), CGRectZero);
    EXPECT_EQ(table->subviews().back().ptr(), table->visibleHeaders().back().ptr());
}

TEST_F(TableViewTest, APressedRowLightsAndATapChoosesIt)
{
    // In window coordinates: the table's top at 64, the header, two rows, then 20 points into the
    // third row, which is index path row 2.
    CGPoint row3 = CGPointMake(160, 64 + 22 + 2 * 44 + 20);
    m_touches.down(row3);
    UITableViewCell* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isHighlighted()) << "not before the start of a drag could tell";
    m_touches.advance(UITableView::highlightDelay);
    EXPECT_TRUE(cell->isHighlighted());
    EXPECT_TRUE(rows.chosen.empty());
    // The choice is made when the finger lifts, and the highlight gives way to the selection at
    // that same moment.
    m_touches.up(row3);
    EXPECT_EQ(rows.chosen, (std::vector<NSIndexPath> { NSIndexPath::indexPathForRow(2, 0) }));
    EXPECT_TRUE(cell->isSelected());
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_EQ(table->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(2, 0));

    // A drag that starts on a row chooses nothing and leaves it unlit.
    m_touches.advance(1);
    CGPoint row5 = CGPointMake(160, 64 + 22 + 4 * 44 + 20);
    m_touches.down(row5);
    m_touches.advance(0.2);
    EXPECT_TRUE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0))->isHighlighted());
    // Thirty points are enough for a drag, which takes the touch from the row and puts its light
    // out while the finger is still down.
    m_touches.move(CGPointMake(160, row5.y - 30));
    EXPECT_FALSE(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0))->isHighlighted());
    m_touches.up(CGPointMake(160, row5.y - 30));
    // Still only the tap from the first half.
    EXPECT_EQ(rows.chosen.size(), 1u);
}

TEST_F(TableViewTest, TheDisclosureIndicatorNarrowsTheContentView)
{
    UITableViewCell* plain = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(plain);
    plain->layoutIfNeeded();
    EXPECT_EQ(plain->contentView().frame(), CGRectMake(0, 0, 320, 43));

    rows.accessory = UITableViewCellAccessoryType::DisclosureIndicator;
    table->reloadData();
    table->layoutIfNeeded();
    // Asked for again because reloading may give the row another cell, so the earlier pointer need
    // not stand for row 0 any more.
    UITableViewCell* disclosed = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(disclosed);
    EXPECT_EQ(disclosed->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(disclosed->contentView().frame(), CGRectMake(0, 0, 320 - UITableViewCell::disclosureWidth, 43));
}

TEST_F(TableViewTest, ReloadDataAsksAgain)
{
    rows.counts = { 1, 2, 3 };
    rows.titles = { "Grid", "", "Trace" };
    table->reloadData();
    table->layoutIfNeeded();
    // "Grid" takes 22 + 44, the untitled section only its two rows, 88, and "Trace" 22 + 132: 308
    // in all, so every row fits in the 416 points.
    EXPECT_EQ(table->contentSize().height, 22 + 44 + 88 + 22 + 132) << "no header for an empty title";
    std::set<std::string> texts;
    for (auto& cell : table->visibleCells())
        texts.insert(textOf(cell));
    EXPECT_EQ(texts, (std::set<std::string> { "Grid 1", " 1", " 2", "Trace 1", "Trace 2", "Trace 3" }));
    // The nine cells made in SetUp are more than the six rows now need.
    EXPECT_EQ(rows.cellsMade, 9) << "the cells came back for reuse";
}

TEST_F(TableViewTest, AFreedDataSourceAndDelegateAreNeverAskedAgain)
{
    RefPtr<Rows> other = makeRef<Rows>();
    table->setDataSource(other.get());
    table->setDelegate(other.get());
    table->layoutIfNeeded();
    // A fast drag starts a glide that is still running when the data source is freed.
    m_touches.drag({ 160, 400 }, { 160, 150 }, 0.1, 5);
    ASSERT_TRUE(table->isDecelerating());
    WeakPtr<Rows> gone { other.get() };
    other = nullptr;
    // Shows that the table held no reference of its own: dropping the last one here really frees
    // the object.
    ASSERT_FALSE(gone.get());
    EXPECT_FALSE(table->dataSource());
    EXPECT_FALSE(table->delegate());
    // The cast reaches the scroll view's own delegate accessor, which must have forgotten the
    // object as well.
    EXPECT_FALSE(static_cast<UIScrollView&>(table.get()).delegate());
    // The glide goes on over rows that have no cells yet, asking nobody for them.
    CGFloat released = table->contentOffset().y;
    m_touches.advance(0.5);
    table->layoutIfNeeded();
    EXPECT_GT(table->contentOffset().y, released);
}

} // namespace
