#pragma once

#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSWeakInterface.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIScrollView.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class UITableViewCell;
class UITableViewDataSource;
class UITableViewDelegate;
class UITableViewSectionHeader;

enum class UITableViewStyle {
    Plain = 0,
};

// A scrolling list of rows in sections (the plain style): each section under its grey header,
// which stays at the top while the section scrolls under it. Only the rows on screen have cells;
// a cell that scrolls out waits for dequeueReusableCellWithIdentifier. A tapped row turns blue
// as the finger lands and stays selected when it lifts; the delegate hears of the choice.
class UITableView : public UIScrollView {
public:
    static constexpr CGFloat defaultRowHeight = 44;
    // A pressed row lights only after this, so that the start of a drag does not flash it.
    static constexpr double highlightDelay = 0.1;

    explicit UITableView(const CGRect& frame = CGRectZero, UITableViewStyle = UITableViewStyle::Plain);
    ~UITableView() override;
    static void registerClass();

    UITableViewStyle style() const { return m_style; }
    // Both held weakly, as the scroll view's delegate is.
    UITableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(UITableViewDataSource*);
    UITableViewDelegate* delegate() const { return m_delegate.get(); }
    // Also the scroll view's delegate.
    void setDelegate(UITableViewDelegate*);

    CGFloat rowHeight() const { return m_rowHeight; }
    void setRowHeight(CGFloat);

    // Asks the data source again for everything; the cells on screen go back to be reused.
    void reloadData();
    RefPtr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string&);

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    CGRect rectForRowAtIndexPath(const NSIndexPath&) const;
    CGRect rectForHeaderInSection(int section) const;
    // The cell showing the row, when the row is on screen.
    UITableViewCell* cellForRowAtIndexPath(const NSIndexPath&) const;
    std::vector<Ref<UITableViewCell>> visibleCells() const;
    // The headers on screen, top first.
    std::vector<Ref<UITableViewSectionHeader>> visibleHeaders() const;
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint) const;
    std::optional<NSIndexPath> indexPathForSelectedRow() const { return m_selected; }

    void layoutSubviews() override;
    void drawRect(const CGRect&) override;
    void touchesBegan(const UITouchSet&, UIEvent*) override;
    void touchesEnded(const UITouchSet&, UIEvent*) override;
    void touchesCancelled(const UITouchSet&, UIEvent*) override;

protected:
    void contentOffsetDidChange() override;

private:
    struct Section {
        CGFloat top { 0 };
        CGFloat headerHeight { 0 };
        int rows { 0 };
        std::string title;
    };

    void loadSections();
    void enqueue(UITableViewCell&);
    void tileCells();
    void placeHeaders();
    void endPress(bool select);
    CGFloat contentHeight() const;

    UITableViewStyle m_style;
    NSWeakInterface<UITableViewDataSource> m_dataSource;
    NSWeakInterface<UITableViewDelegate> m_delegate;
    CGFloat m_rowHeight { defaultRowHeight };
    bool m_loaded { false };
    std::vector<Section> m_sections;
    std::map<NSIndexPath, Ref<UITableViewCell>> m_visibleCells;
    std::map<std::string, std::vector<Ref<UITableViewCell>>> m_reusableCells;
    std::vector<RefPtr<UITableViewSectionHeader>> m_headers;
    std::optional<NSIndexPath> m_selected;
    std::optional<NSIndexPath> m_pressed;
    RefPtr<UITouch> m_pressTouch;
    NSRunLoop::Identifier m_highlightCall { 0 };
};
