/*
 * Turns a view tree into the flat list of elements a screen reader would be given, and checks its
 * order, its contents and its JSON form. Each test builds views in the fixture's window and
 * describes that window; the first two compare short text lines, the last one looks at the frame
 * and the exact JSON. The views must be laid out before they are described, which the fixture's
 * helper does on each call, so a test can change the tree and describe it again.
 */
#include "Platform/Backends/AccessibilityMirror.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIToolbar.h"
#include "Platform/UIKit/UIWindow.h"
#include "tests/support/KeyWindowTest.h"

#include <gtest/gtest.h>

namespace {

using Role = AccessibilityMirror::Role;

Ref<UILabel> makeLabel(const CGRect& frame, const std::string& text)
{
    Ref label = makeRef<UILabel>(frame);
    label->setText(text);
    return label;
}

Ref<UIButton> makeButton(const CGRect& frame, const std::string& title)
{
    Ref button = UIButton::buttonWithType(UIButtonType::RoundedRect);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}

// Adds a readable form of the description to the window fixture, so that a whole screen can be
// compared in one expectation.
class AccessibilityMirrorTest : public KeyWindowTest {
protected:

    // "role label" for each element, in order.
    std::vector<std::string> described()
    {
        // Lays out pending changes first, so that bars have placed their items before the tree is
        // read.
        m_window->layoutIfNeeded();
        std::vector<std::string> lines;
        for (const auto& element : AccessibilityMirror::describe(m_window)) {
            const char* role = element.role == Role::Button ? "button" : element.role == Role::Heading ? "heading" : "text";
            // Only a heading carries its level, as in "heading1 Kestrova", and only a disabled
            // element gets a suffix, so the usual line stays short.
            lines.push_back(std::string(role) + (element.role == Role::Heading ? std::to_string(element.headingLevel) : "") + " " + element.label
                + (element.enabled ? "" : " (disabled)"));
        }
        return lines;
    }

};

TEST_F(AccessibilityMirrorTest, ListsTheButtonsTextsAndTitlesOnTheScreenInDrawingOrder)
{
    // The bar's title is expected ahead of its Back button, and both come before the labels,
    // because the bar is added to the window first.
    Ref bar = makeRef<UINavigationBar>(CGRectMake(0, 20, 320, 44));
    Ref item = makeRef<UINavigationItem>("Vision Illusion: 2/9");
    item->setLeftBarButtonItem(makeRef<UIBarButtonItem>("Back", UIBarButtonItemStyle::Bordered).ptr());
    // Pushed without animation, so the item is in place when the window is described.
    bar->pushNavigationItem(item, false);
    m_window->addSubview(bar);

    Ref title = makeLabel(CGRectMake(20, 70, 280, 30), "Kestrova");
    title->setAccessibilityTraits(UIAccessibilityTraitHeader);
    m_window->addSubview(title);
    m_window->addSubview(makeLabel(CGRectMake(20, 100, 280, 20), "Vision self-tests"));
    // A picture button says what its accessibility label says; its caption is not read again.
    Ref tile = UIButton::buttonWithType(UIButtonType::Custom);
    tile->setFrame(CGRectMake(20, 130, 130, 136));
    // The caption below has the same text and lies inside this button: the button covers y 130 to
    // 266, the caption 240 to 262. Only the button is expected in the list.
    tile->setAccessibilityLabel("Eye Chart");
    m_window->addSubview(makeLabel(CGRectMake(20, 240, 130, 22), "Eye Chart"));
    m_window->addSubview(tile);
    Ref off = makeButton(CGRectMake(170, 130, 100, 40), "Later");
    // A disabled button stays in the list and is marked, unlike a hidden one, which is left out.
    off->setEnabled(false);
    m_window->addSubview(off);

    Ref toolbar = makeRef<UIToolbar>(CGRectMake(0, 436, 320, 44));
    Ref next = makeRef<UIBarButtonItem>(nullptr, UIBarButtonItemStyle::Plain);
    next->setAccessibilityLabel("Next");
    // The flexible space only takes up room and must not become an element; the other item has no
    // title and is named by its accessibility label alone.
    toolbar->setItems({ makeRef<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace), next });
    m_window->addSubview(toolbar);

    EXPECT_EQ(described(), (std::vector<std::string> { "heading1 Vision Illusion: 2/9", "button Back", "heading1 Kestrova",
                               "text Vision self-tests", "button Eye Chart", "button Later (disabled)", "button Next" }));
}

TEST_F(AccessibilityMirrorTest, LeavesOutWhatCannotBeSeenAndWhatWouldGiveAnAnswerAway)
{
    Ref shown = makeLabel(CGRectMake(0, 40, 320, 20), "shown");
    Ref hidden = makeLabel(CGRectMake(0, 60, 320, 20), "hidden");
    hidden->setHidden(true);
    Ref faded = makeButton(CGRectMake(0, 80, 100, 30), "faded");
    // Fully transparent but not hidden, so it has to be left out for its alpha.
    faded->setAlpha(0);
    m_window->addSubview(shown);
    m_window->addSubview(hidden);
    m_window->addSubview(faded);

    // A page scrolled out of a clipping scroll view, and a plate's answer on the page in view.
    Ref pages = makeRef<UIScrollView>(CGRectMake(0, 120, 320, 200));
    pages->setClipsToBounds(true);
    // Two pages of 320 points side by side; the second starts exactly where the visible part ends.
    pages->setContentSize(CGSizeMake(640, 200));
    Ref current = makeRef<UIView>(CGRectMake(0, 0, 320, 200));
    current->addSubview(makeLabel(CGRectMake(10, 10, 300, 20), "Muller-Lyer"));
    Ref answerPage = makeRef<UIView>(CGRectMake(0, 40, 320, 100));
    // Set on the container, not on the label, so it has to reach everything inside. The label
    // would otherwise be in view, at y 120 + 40 + 10 = 170.
    answerPage->setAccessibilityElementsHidden(true);
    answerPage->addSubview(makeLabel(CGRectMake(10, 10, 300, 20), "12 (everyone sees 12)"));
    current->addSubview(answerPage);
    Ref nextPage = makeRef<UIView>(CGRectMake(320, 0, 320, 200));
    nextPage->addSubview(makeLabel(CGRectMake(10, 10, 300, 20), "next page"));
    pages->addSubview(current);
    pages->addSubview(nextPage);
    m_window->addSubview(pages);

    // A text below the window's bottom edge.
    m_window->addSubview(makeLabel(CGRectMake(0, 500, 320, 20), "below the screen"));

    EXPECT_EQ(described(), (std::vector<std::string> { "text shown", "text Muller-Lyer" }));

    // Scrolled on, the next page is what is read.
    pages->setContentOffset(CGPointMake(320, 0));
    // The offset of 320 moves the next page's label from x 330 to x 10 and the first page out to
    // the left. The frames of the pages do not change, so the description must take the scroll
    // offset into account.
    EXPECT_EQ(described(), (std::vector<std::string> { "text shown", "text next page" }));
}

TEST_F(AccessibilityMirrorTest, ElementsAreWhereTheyAreShownAndTheJSONSaysSo)
{
    // The frame is relative to the container at y 200, so the element is expected at y 300 in the
    // window, with x unchanged.
    Ref button = makeButton(CGRectMake(50, 100, 100, 40), "OK");
    Ref container = makeRef<UIView>(CGRectMake(0, 200, 320, 100));
    container->addSubview(button);
    m_window->addSubview(container);
    auto elements = AccessibilityMirror::describe(m_window);
    // Stops the test here if the count is wrong, since the first element is read next; the plain
    // container must not add an element of its own.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].frame, CGRectMake(50, 300, 100, 40));
    ScriptJSON::Value json = AccessibilityMirror::json(elements);
    // Compares the text exactly, so the order of the keys, the frame as x, y, width, height, and
    // whole numbers without a decimal point are all part of the format.
    EXPECT_EQ(ScriptJSON::line(json), R"([{"role":"button","label":"OK","frame":[50,300,100,40],"enabled":true}])");
}

}
