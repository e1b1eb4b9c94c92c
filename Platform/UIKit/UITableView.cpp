/*
 * Shows sections of equally high rows, with cells just for the rows in view. Loading asks the data
 * source for titles and row counts and stores each section's top, from which all row and header
 * positions are computed. Scrolling asks for a layout, which recycles the cells that left the
 * view, fetches the missing ones and then places the headers. A touch on a row becomes a press,
 * highlighted after a delay, and selects the row if it ends without being cancelled. Index paths
 * are valid for one load, so reloading drops both the press and the selection.
 */
#include "Platform/UIKit/UITableView.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITableViewDataSource.h"
#include "Platform/UIKit/UITableViewDelegate.h"
#include "Platform/UIKit/UITableViewSectionHeader.h"
#include "Platform/UIKit/UITouchSet.h"

#include <algorithm>
#include <cmath>
#include <set>

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIScrollView(frame)
    , m_style(style)
{
    setBackgroundColor(UIColor::whiteColor().ptr());
    setAlwaysBounceVertical(true);
}

UITableView::~UITableView()
{
    if (m_highlightCall)
        NSRunLoop::mainRunLoop().cancel(m_highlightCall);
}

void UITableView::setDataSource(UITableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    // The next layout sees this flag and runs reloadData, so several changes before it cost one
    // load.
    m_loaded = false;
    setNeedsLayout();
}

void UITableView::setDelegate(UITableViewDelegate* delegate)
{
    // Kept here for the row messages, and given to the base class for the scrolling ones.
    m_delegate = delegate;
    UIScrollView::setDelegate(delegate);
}

void UITableView::setRowHeight(CGFloat height)
{
    // Rows are found by dividing by this height, so it must never be 0.
    m_rowHeight = std::max<CGFloat>(1, height);
    m_loaded = false;
    setNeedsLayout();
}

void UITableView::loadSections()
{
    m_sections.clear();
    int sections = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    CGFloat top = 0;
    // Each section starts where the one before it ends: with 44-point rows, an untitled first
    // section of 3 rows puts the second at 132. Negative row counts are taken as 0.
    for (int index = 0; index < sections; ++index) {
        Section section;
        section.top = top;
        section.title = m_dataSource->titleForHeaderInSection(this, index);
        section.headerHeight = section.title.empty() ? 0 : UITableViewSectionHeader::height;
        section.rows = std::max(0, m_dataSource->numberOfRowsInSection(this, index));
        top += section.headerHeight + m_rowHeight * static_cast<CGFloat>(section.rows);
        m_sections.push_back(std::move(section));
    }
    for (auto& header : m_headers) {
        if (header)
            header->removeFromSuperview();
    }
    // One slot per section, so that a section's index is also its header's. placeHeaders fills a
    // slot when the header first comes into view, and dropping the old headers here lets changed
    // titles show.
    m_headers.assign(m_sections.size(), nullptr);
    setContentSize(CGSizeMake(bounds().size.width, top));
    m_loaded = true;
}

void UITableView::reloadData()
{
    // The data source and the removal of cells may release the table, which has to last until the
    // end.
    Ref protectedThis { *this };
    // The map is emptied before the cells are recycled, so a lookup made meanwhile finds no cell
    // of the old load.
    auto visible = std::exchange(m_visibleCells, {});
    for (auto& [indexPath, cell] : visible)
        enqueue(cell);
    endPress(false);
    m_selected.reset();
    loadSections();
    setNeedsLayout();
}

CGFloat UITableView::contentHeight() const
{
    if (m_sections.empty())
        return 0;
    const Section& last = m_sections.back();
    return last.top + last.headerHeight + m_rowHeight * static_cast<CGFloat>(last.rows);
}

int UITableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return m_sections[static_cast<size_t>(section)].rows;
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) const
{
    // A section out of range has 0 rows, so this one test also covers a wrong section before it is
    // used as an index.
    if (indexPath.row() < 0 || indexPath.row() >= numberOfRowsInSection(indexPath.section()))
        return CGRectZero;
    const Section& section = m_sections[static_cast<size_t>(indexPath.section())];
    return CGRectMake(0, section.top + section.headerHeight + m_rowHeight * static_cast<CGFloat>(indexPath.row()), bounds().size.width, m_rowHeight);
}

CGRect UITableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return CGRectZero;
    const Section& entry = m_sections[static_cast<size_t>(section)];
    return CGRectMake(0, entry.top, bounds().size.width, entry.headerHeight);
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const
{
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        CGFloat rowsTop = section.top + section.headerHeight;
        // Points on a header's own place, past the last row or in a section without rows match
        // nothing. This also means that the clamp below has at least one row to work with.
        if (point.y < rowsTop || point.y >= rowsTop + m_rowHeight * static_cast<CGFloat>(section.rows))
            continue;
        // With 44-point rows starting at 0, y = 100 gives floor(2.27), row 2.
        int row = static_cast<int>(std::floor((point.y - rowsTop) / m_rowHeight));
        return NSIndexPath::indexPathForRow(std::clamp(row, 0, section.rows - 1), static_cast<int>(index));
    }
    return std::nullopt;
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const
{
    auto found = m_visibleCells.find(indexPath);
    return found == m_visibleCells.end() ? nullptr : found->second.ptr();
}

std::vector<Ref<UITableViewCell>> UITableView::visibleCells() const
{
    std::vector<Ref<UITableViewCell>> cells;
    for (const auto& [indexPath, cell] : m_visibleCells)
        cells.push_back(cell);
    return cells;
}

std::vector<Ref<UITableViewSectionHeader>> UITableView::visibleHeaders() const
{
    std::vector<Ref<UITableViewSectionHeader>> headers;
    for (const auto& header : m_headers) {
        // m_headers also keeps headers that have scrolled away; those have no superview.
        if (header && header->superview() == this)
            headers.push_back(*header);
    }
    return headers;
}

RefPtr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto found = m_reusableCells.find(identifier);
    if (found == m_reusableCells.end() || found->second.empty())
        return nullptr;
    // The reference is taken before the pool lets go of the cell.
    Ref cell = found->second.back();
    found->second.pop_back();
    return cell.ptr();
}

void UITableView::enqueue(UITableViewCell& cell)
{
    // Removing the cell from its superview may drop the last other reference to it.
    Ref protectedCell { cell };
    cell.removeFromSuperview();
    // Cleared so that the next row to use the cell doesn't inherit these states. A cell without an
    // identifier isn't pooled.
    cell.setHighlighted(false, false);
    cell.setSelected(false, false);
    if (!cell.reuseIdentifier().empty())
        m_reusableCells[cell.reuseIdentifier()].push_back(cell);
}

void UITableView::contentOffsetDidChange()
{
    setNeedsLayout();
}

void UITableView::layoutSubviews()
{
    Ref protectedThis { *this };
    if (!m_loaded)
        reloadData();
    // The view's width has changed since the sections were loaded; the heights still hold, so no
    // reload is needed.
    if (contentSize().width != bounds().size.width)
        setContentSize(CGSizeMake(bounds().size.width, contentHeight()));
    tileCells();
    placeHeaders();
}

void UITableView::tileCells()
{
    CGRect visible = bounds();
    std::set<NSIndexPath> wanted;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        if (section.rows == 0)
            continue;
        CGFloat rowsTop = section.top + section.headerHeight;
        // With 44-point rows from 0 and a view from 100 to 580, first is floor(2.27) = 2 and last
        // is ceil(13.18) - 1 = 13. A row that merely touches the bottom edge is left out. For a
        // section wholly outside the view the limits below make first larger than last, and the
        // loop adds nothing.
        int first = static_cast<int>(std::floor((CGRectGetMinY(visible) - rowsTop) / m_rowHeight));
        int last = static_cast<int>(std::ceil((CGRectGetMaxY(visible) - rowsTop) / m_rowHeight)) - 1;
        first = std::max(first, 0);
        last = std::min(last, section.rows - 1);
        for (int row = first; row <= last; ++row)
            wanted.insert(NSIndexPath::indexPathForRow(row, static_cast<int>(index)));
    }
    // Recycling comes before fetching, so the data source can dequeue these cells for the rows
    // that have just come into view.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        // Erasing the entry drops the map's reference, and enqueue still needs the cell.
        Ref cell = it->second;
        it = m_visibleCells.erase(it);
        enqueue(cell);
    }
    for (const NSIndexPath& indexPath : wanted) {
        if (m_visibleCells.count(indexPath) || !m_dataSource)
            continue;
        Ref cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
        if (m_delegate) {
            // An empty answer leaves the accessory the data source gave the cell.
            if (auto accessory = m_delegate->accessoryTypeForRowWithIndexPath(this, indexPath))
                cell->setAccessoryType(*accessory);
        }
        cell->setSelected(m_selected == indexPath, false);
        // A pressed row that comes back into view is highlighted only if the delay has passed,
        // that is, once no highlight call is pending.
        cell->setHighlighted(m_pressed == indexPath && !m_highlightCall, false);
        // At the back, so new cells don't cover the headers or disturb their place at the end of
        // the subviews.
        insertSubview(cell, 0);
        m_visibleCells.emplace(indexPath, cell);
    }
    // Cells that stayed are placed again too, since the width may have changed.
    for (auto& [indexPath, cell] : m_visibleCells)
        cell->setFrame(rectForRowAtIndexPath(indexPath));
}

void UITableView::placeHeaders()
{
    CGRect visible = bounds();
    std::vector<UITableViewSectionHeader*> inOrder;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        const Section& section = m_sections[index];
        if (section.headerHeight <= 0)
            continue;
        CGFloat bottom = section.top + section.headerHeight + m_rowHeight * static_cast<CGFloat>(section.rows);
        bool shown = bottom > CGRectGetMinY(visible) && section.top < CGRectGetMaxY(visible);
        RefPtr<UITableViewSectionHeader>& header = m_headers[index];
        if (!shown) {
            // The header stays in its slot, ready for when the section returns.
            if (header)
                header->removeFromSuperview();
            continue;
        }
        if (!header)
            header = makeRef<UITableViewSectionHeader>(section.title);
        // Pinned at the top while its section scrolls under it, pushed away by the next one.
        CGFloat y = std::min(std::max(section.top, CGRectGetMinY(visible)), bottom - section.headerHeight);
        // For a section from 0 to 200 with a 20-point header and the view's top at 190, y is 180:
        // the header is half pushed out.
        header->setFrame(CGRectMake(0, y, visible.size.width, section.headerHeight));
        inOrder.push_back(header.get());
    }
    // The headers lie in front of the rows, in section order. Putting them there again when they
    // are there already would ask for another layout, and that one for the next, at every turn.
    const auto& subviews = this->subviews();
    // The size is compared first, since stepping back further than the list is long would be
    // invalid.
    bool inFront = subviews.size() >= inOrder.size()
        && std::equal(inOrder.begin(), inOrder.end(), subviews.end() - static_cast<std::ptrdiff_t>(inOrder.size()),
            [](const UITableViewSectionHeader* header, const Ref<UIView>& subview) { return subview.ptr() == header; });
    if (inFront)
        return;
    for (UITableViewSectionHeader* header : inOrder)
        addSubview(*header);
}

void UITableView::drawRect(const CGRect&)
{
    // Below the last row the lines go on, as on an empty part of a list.
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect visible = bounds();
    CGFloat end = contentHeight();
    // Skips the lines far above the view. With rows ending at 132, a height of 44 and the view's
    // top at 400, first is 6 and drawing starts at 396, just above the view. The minimum of 1 puts
    // the first line one row height below the content.
    CGFloat first = std::max<CGFloat>(1, std::floor((CGRectGetMinY(visible) - end) / m_rowHeight));
    context->setFillColor(UITableViewCell::separatorColor);
    for (CGFloat y = end + first * m_rowHeight; y - UITableViewCell::separatorHeight < CGRectGetMaxY(visible); y += m_rowHeight)
        context->fillRect(CGRectMake(0, y - UITableViewCell::separatorHeight, visible.size.width, UITableViewCell::separatorHeight));
}

// Pressing and choosing rows

void UITableView::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    UIScrollView::touchesBegan(touches, event);
    UITouch* touch = touches.anyObject();
    // One press at a time, and none during a drag or for a touch on the table itself rather than
    // on a subview.
    if (!touch || m_pressTouch || isDragging() || touch->view() == this)
        return;
    auto indexPath = indexPathForRowAtPoint(touch->locationInView(this));
    if (!indexPath)
        return;
    m_pressTouch = touch;
    m_pressed = indexPath;
    WeakPtr<UITableView> weakThis { this };
    // The delay gives a drag time to cancel the press before the row lights up. The weak pointer
    // turns the call into nothing if the table is gone.
    m_highlightCall = NSRunLoop::mainRunLoop().scheduleAfter(highlightDelay, [weakThis] {
        RefPtr table = weakThis.get();
        if (!table)
            return;
        // Zero tells tileCells that the delay is over, and keeps endPress from cancelling a spent
        // call.
        table->m_highlightCall = 0;
        if (table->m_pressed) {
            if (UITableViewCell* cell = table->cellForRowAtIndexPath(*table->m_pressed))
                cell->setHighlighted(true, false);
        }
    });
}

void UITableView::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    UIScrollView::touchesEnded(touches, event);
    // The second test matters when both are null, which would otherwise count as a match.
    if (touches.anyObject() == m_pressTouch.get() && m_pressTouch)
        endPress(true);
}

void UITableView::touchesCancelled(const UITouchSet& touches, UIEvent* event)
{
    UIScrollView::touchesCancelled(touches, event);
    // A touch taken over as a drag is cancelled for the content, so scrolling ends the press
    // without selecting.
    if (touches.anyObject() == m_pressTouch.get() && m_pressTouch)
        endPress(false);
}

void UITableView::endPress(bool select)
{
    // A tap shorter than the delay is never highlighted but still selects its row.
    if (m_highlightCall)
        NSRunLoop::mainRunLoop().cancel(m_highlightCall);
    m_highlightCall = 0;
    m_pressTouch = nullptr;
    auto pressed = std::exchange(m_pressed, std::nullopt);
    if (!pressed)
        return;
    if (UITableViewCell* cell = cellForRowAtIndexPath(*pressed))
        cell->setHighlighted(false, false);
    if (!select)
        return;
    // The delegate may release the table while it is being told of the choice.
    Ref protectedThis { *this };
    // Choosing the selected row again clears it and sets it anew, and the delegate hears of it
    // once more.
    if (m_selected) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*m_selected))
            cell->setSelected(false, false);
    }
    m_selected = pressed;
    if (UITableViewCell* cell = cellForRowAtIndexPath(*pressed))
        cell->setSelected(true, false);
    // Told last, when the selection is complete. The path passed is a local copy, so it stays
    // valid even if the delegate reloads the table.
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *pressed);
}

void UITableView::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UITableView, UIScrollView>()
        .elementName("tableView")
        .attribute("rowHeight", [](UITableView& table, const std::string& value, UILayoutContext&) -> Result {
            // Text that isn't a number, 0 and negative heights are reported as errors here; a
            // height such as 0.5 passes and setRowHeight raises it to 1.
            auto height = number(value);
            if (!height || *height <= 0)
                return malformed(value, "a height above 0");
            table.setRowHeight(*height);
            return NSResult<void>::success();
        })
        .attribute("style", [](UITableView&, const std::string& value, UILayoutContext&) -> Result {
            if (value != "plain")
                return malformed(value, "plain");
            return NSResult<void>::success();
        })
        .registerClass();
}
