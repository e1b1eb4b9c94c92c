/*
 * Drives the list screens of both galleries and checks how rows are grouped, numbered and laid
 * out, and what leaving a list does to the browser under it. Most tests write content, walk from
 * the home menu through a browser to its list, then act on the list and look at the stack of
 * screens. Time passes only when a test advances m_touches, so a state in the middle of a
 * transition can be checked as well as the settled one. Other tests build cells or a list
 * controller alone, without any stack.
 */
#include "Classes/ColorTestCellizable.h"
#include "Classes/ColorTestListTableViewCell.h"
#include "Classes/ColorTestListViewController.h"
#include "Classes/ColorTestViewController.h"
#include "Classes/VisionIllusionCellizable.h"
#include "Classes/VisionIllusionListTableViewCell.h"
#include "Classes/VisionIllusionListViewController.h"
#include "Classes/VisionIllusionViewController.h"
#include "Classes/TapAwareScrollView.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSTimer.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UITableView.h"
#include "tests/Classes/GalleryScreenFixture.h"

namespace {

class PictureListViewControllerTests : public GalleryScreenFixture {
protected:
    // Illusions (PK: TYPE) 3: 2, 5: 1, 7: 2, 9: 2 (no title, no icon); plates 1 ... 12 of kind 4, and 20 of kind 1.
    void writeListContent()
    {
        // The browser sorts by kind before key, so plate 20 of kind 1 comes first at index 0, and
        // each number plate sits at the index equal to its key.
        std::vector<GalleryFixtureRow> plates;
        for (int pk = 1; pk <= 12; ++pk)
            plates.push_back({ pk, 4, "12", "A number" });
        plates.push_back({ 20, 1, "74", "A grid", { 40, 30 }, { 0, 0 } });
        writeContent(
            {
                { 3, 2, "Arrows", "a" },
                { 5, 1, "Grey squares", "b" },
                { 7, 2, "Rings", "c" },
                { 9, 2, nullptr, "d", { 40, 30 }, { 0, 0 } },
            },
            plates);
    }

    // Asks the list for its cells directly, row by row, so rows outside the visible part are
    // covered too. The cast to a reference throws if a cell is of another class.
    template<typename List>
    static std::vector<std::string> sectionTexts(List& list, int section)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.numberOfRowsInSection(list.table(), section); ++row) {
            Ref cell = list.cellForRowAtIndexPath(list.table(), NSIndexPath::indexPathForRow(row, section));
            texts.push_back(dynamic_cast<PictureListTableViewCell&>(cell.get()).titleLabel().text());
        }
        return texts;
    }

    // Walks the same way a user does: home, browser, then the List button. The action must open a
    // Browser and the button a List. The returned reference lasts only as long as the list stays
    // on the stack.
    template<typename Browser, typename List>
    List& openList(void (RootViewController::*action)())
    {
        startAtHome();
        auto& browser = openFromHome<Browser>(action);
        barButtonLabelled("List")->sendAction();
        m_touches.advance(transitionEnd);
        auto* list = dynamic_cast<List*>(&m_stack->topViewController());
        EXPECT_TRUE(list);
        m_browser = &browser;
        return *list;
    }

    // Set by openList and not owned. It must not be used once the browser has left the stack.
    PictureBrowserViewController* m_browser { nullptr };
};

TEST_F(PictureListViewControllerTests, IllusionRowsAreGroupedByKindAndNumberedInKeyOrder)
{
    writeListContent();
    auto& list = openList<VisionIllusionViewController, VisionIllusionListViewController>(&RootViewController::visionIllusionAction);
    EXPECT_EQ(list.upBar()->topItem()->title(), "Vision Illusion");
    // The sections come from the gallery's kinds, not from the content, which has nothing of kind
    // 3.
    EXPECT_EQ(list.numberOfSectionsInTableView(list.table()), 3);
    EXPECT_EQ(list.titleForHeaderInSection(list.table(), 0), "Color");
    EXPECT_EQ(list.titleForHeaderInSection(list.table(), 2), "Other");
    EXPECT_EQ(sectionTexts(list, 0), (std::vector<std::string> { "1: Grey squares" }));
    // Numbers start again in each section and count positions, not keys: keys 3, 7 and 9 become 1,
    // 2 and 3. A missing title leaves the number with its colon and space.
    EXPECT_EQ(sectionTexts(list, 1), (std::vector<std::string> { "1: Arrows", "2: Rings", "3: " }));
    // A kind without pictures keeps its header and has no rows.
    EXPECT_EQ(list.numberOfRowsInSection(list.table(), 2), 0);

    // Finds a section's rows by its header text. The rows stay the list's own.
    const auto* shapes = list.rowsUnderTitle("Shape");
    ASSERT_TRUE(shapes);
    std::vector<int> pks;
    for (auto& row : *shapes) {
        pks.push_back(row->pk());
        EXPECT_TRUE(dynamic_cast<VisionIllusionCellizable*>(row.ptr()));
    }
    EXPECT_EQ(pks, (std::vector<int> { 3, 7, 9 }));
    EXPECT_TRUE(shapes->at(0)->icon());
    EXPECT_FALSE(shapes->at(2)->icon());
    EXPECT_EQ(list.accessoryTypeForRowWithIndexPath(list.table(), NSIndexPath::indexPathForRow(0, 1)), UITableViewCellAccessoryType::DisclosureIndicator);
}

TEST_F(PictureListViewControllerTests, PlateRowsShowTwoDigitNumbersInTheirSections)
{
    writeListContent();
    auto& list = openList<ColorTestViewController, ColorTestListViewController>(&RootViewController::colorTestAction);
    EXPECT_EQ(list.upBar()->topItem()->title(), "Color Test");
    std::vector<std::string> titles;
    for (int section = 0; section < list.numberOfSectionsInTableView(list.table()); ++section)
        titles.push_back(list.titleForHeaderInSection(list.table(), section));
    EXPECT_EQ(titles, (std::vector<std::string> { "Grid", "Boxes", "Trace", "Number", "Graphic" }));
    // Plate 20 is the only one of its kind and so is number 1, padded to two digits. The label
    // leaves the title out.
    EXPECT_EQ(sectionTexts(list, 0), (std::vector<std::string> { "01:" }));
    auto numbers = sectionTexts(list, 3);
    ASSERT_EQ(numbers.size(), 12u);
    EXPECT_EQ(numbers[0], "01:");
    EXPECT_EQ(numbers[9], "10:");
    // The row still carries its title, although the cell does not show it.
    EXPECT_EQ(list.rowsUnderTitle("Number")->at(0)->title(), "A number");
}

TEST_F(PictureListViewControllerTests, CellsLayTheirIconAndTextOutAsEachGalleryDoes)
{
    // The pointer comes from one call and the length from another, which works only while equal
    // sizes give equal bytes.
    auto icon = UIImage::imageWithData(reinterpret_cast<const uint8_t*>(pictureBytes({ 60, 30 }).data()), pictureBytes({ 60, 30 }).size());
    ASSERT_TRUE(icon);

    auto illusionRow = makeRef<VisionIllusionCellizable>();
    illusionRow->setOrder(4);
    illusionRow->setTitle("Rings");
    auto illusion = makeRef<VisionIllusionListTableViewCell>(CGRectMake(0, 0, 320, 50), VisionIllusionListViewController::reuseIdentifier);
    illusion->setVisionIllusionCellizable(illusionRow);
    // The frames are set during layout, so layout has to run before they are read.
    illusion->layoutIfNeeded();
    CGSize content = illusion->contentView().bounds().size;
    // The product is formed in double and then narrowed, because the icon's frame is compared
    // exactly. For a content height of 50 the icon would be 85 wide, and the text would start at
    // 87.
    auto iconWidth = static_cast<CGFloat>(static_cast<double>(content.height) * 1.7);
    EXPECT_EQ(illusion->titleLabel().text(), "4: Rings");
    EXPECT_EQ(illusion->iconView().frame(), CGRectMake(0, 0, iconWidth, content.height));
    CGRect text = illusion->titleLabel().frame();
    EXPECT_NEAR(text.origin.x, iconWidth + 2, 0.001);
    EXPECT_NEAR(text.size.width, content.width - iconWidth - 2, 0.001);
    EXPECT_EQ(text.size.height, content.height);

    auto plateRow = makeRef<ColorTestCellizable>();
    plateRow->setOrder(123);
    plateRow->setIcon(icon.get());
    auto plate = makeRef<ColorTestListTableViewCell>(CGRectMake(0, 0, 320, 50), ColorTestListViewController::reuseIdentifier);
    plate->setColorTestCellizable(plateRow);
    plate->layoutIfNeeded();
    CGFloat height = plate->contentView().bounds().size.height;
    // Two digits are a minimum, so 123 is not cut short.
    EXPECT_EQ(plate->titleLabel().text(), "123:");
    EXPECT_EQ(plate->titleLabel().font().pointSize(), 25);
    EXPECT_EQ(plate->titleLabel().frame(), CGRectMake(5, 0, 50, height));
    // The plate's icon begins 5 points after the label, which runs from 5 to 55, and is twice as
    // wide as it is high.
    EXPECT_EQ(plate->iconView().frame(), CGRectMake(60, 0, height * 2, height));
}

TEST_F(PictureListViewControllerTests, ChoosingARowLeavesTheBrowserOnThatPictureAfterOneReveal)
{
    writeListContent();
    auto& list = openList<ColorTestViewController, ColorTestListViewController>(&RootViewController::colorTestAction);
    // A covered browser rests: no timer is waiting to hide its bars, and its scroll view counts as
    // not showing.
    EXPECT_FALSE(m_browser->hideBarTimer());
    EXPECT_FALSE(m_browser->scrollViewIsShowing());
    // The grid plate (key 20) is shown first; the twelve number plates follow it.
    EXPECT_EQ(m_browser->pkArray().front(), 20);

    // Row 9 of the Number section is plate 10. With plate 20 ahead of it, its index in the browser
    // is 10, its offset 10 * 320 = 3200, and its title counts from one: 11 of 13.
    list.didSelectRowAtIndexPath(list.table(), NSIndexPath::indexPathForRow(9, 3));
    // At once, while the list still covers the browser.
    EXPECT_EQ(m_browser->currentImageNumber(), 10);
    EXPECT_EQ(m_browser->scrollView()->contentOffset().x, 3200);
    // The list has left the stack already, though its transition is still running.
    EXPECT_EQ(m_stack->viewControllers().size(), 2u);
    m_touches.advance(transitionEnd);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "ColorTestViewController" }));
    EXPECT_EQ(m_browser->upBar()->topItem()->title(), "Color Test: 11/13");
    // The picture shown and its neighbours on both sides are loaded after the jump.
    EXPECT_TRUE(m_browser->imageBrowseViewArray()[9] && m_browser->imageBrowseViewArray()[10] && m_browser->imageBrowseViewArray()[11]);
    // Back on screen with the bars shown: their timer runs again.
    EXPECT_TRUE(m_browser->hideBarTimer());
}

TEST_F(PictureListViewControllerTests, TheHomeButtonsLeaveByTheirOwnRoutes)
{
    writeListContent();
    auto& plates = openList<ColorTestViewController, ColorTestListViewController>(&RootViewController::colorTestAction);
    // From the plate list this leads only as far as the browser; the browser's own home action is
    // needed to reach the menu.
    plates.homeAction();
    m_touches.advance(transitionEnd);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "ColorTestViewController" }));
    m_browser->homeAction();
    m_touches.advance(transitionEnd);

    auto& illusions = openFromHome<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
    barButtonLabelled("List")->sendAction();
    m_touches.advance(transitionEnd);
    // A weak pointer lets the test see the browser destroyed without keeping it alive.
    WeakPtr<VisionIllusionViewController> browser { &illusions };
    barButtonLabelled("Home")->sendAction();
    // Straight to the home menu in one curl of a second, the browser leaving with the list.
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController" }));
    EXPECT_FALSE(browser.get());
    // The two steps enclose the end of the one-second curl: input is still off at 0.9 seconds and
    // on again at 1.1.
    m_touches.advance(0.9);
    EXPECT_FALSE(m_stack->view()->isUserInteractionEnabled());
    m_touches.advance(0.2);
    EXPECT_TRUE(m_stack->view()->isUserInteractionEnabled());
}

TEST_F(PictureListViewControllerTests, TheBackButtonRevealsTheBrowserWithItsBarsAsTheyWere)
{
    writeListContent();
    startAtHome();
    auto& browser = openFromHome<VisionIllusionViewController>(&RootViewController::visionIllusionAction);
    ASSERT_TRUE(browser.hideBarTimer());
    // Goes half a second past the moment the timer is due, so the bars have gone before the list
    // opens.
    m_touches.advance(browser.hideBarTimer()->fireDate() - m_touches.now() + 0.5);
    ASSERT_EQ(browser.upBar()->alpha(), 0);

    browser.listAction();
    m_touches.advance(transitionEnd);
    barButtonLabelled("Back")->sendAction();
    m_touches.advance(transitionEnd);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "VisionIllusionViewController" }));
    // Going back without choosing a row leaves the browser on its first picture.
    EXPECT_EQ(browser.currentImageNumber(), 0);
    // Hidden bars stay hidden, with no timer.
    EXPECT_EQ(browser.upBar()->alpha(), 0);
    EXPECT_FALSE(browser.hideBarTimer());
    EXPECT_TRUE(browser.scrollViewIsShowing());
}

TEST_F(PictureListViewControllerTests, ALeftListGoesWithItsTableWhileTheTableStillGlides)
{
    writeListContent();
    // Both pointers are weak, so the checks at the end show whether anything else still holds the
    // list or its table.
    WeakPtr<ColorTestListViewController> list { &openList<ColorTestViewController, ColorTestListViewController>(&RootViewController::colorTestAction) };
    WeakPtr<UITableView> table { list->table() };
    // A flick up the list, and Back at once.
    m_touches.drag({ 160, 420 }, { 160, 120 }, 0.1, 5);
    // Without a glide under way the test would say nothing about a moving table, so it stops here
    // if there is none.
    ASSERT_TRUE(table->isDecelerating());
    barButtonLabelled("Back")->sendAction();
    m_touches.advance(transitionEnd);
    EXPECT_EQ(stackClassNames(), (std::vector<std::string> { "RootViewController", "ColorTestViewController" }));
    EXPECT_FALSE(list.get());
    // Nothing moves the table once it has left the window, so nothing keeps it.
    EXPECT_FALSE(table.get());
}

TEST_F(PictureListViewControllerTests, EmptyGalleriesListNoRowsUnderEveryHeader)
{
    writeContent({}, {});
    // The controller is used outside any stack and gets a null table, so these answers have to
    // come from its own rows and the gallery's titles.
    auto list = KWViewUtil::initWithNibNameUsingClassName<ColorTestListViewController>();
    for (int section = 0; section < 5; ++section)
        EXPECT_EQ(list->numberOfRowsInSection(nullptr, section), 0);
    EXPECT_EQ(list->titleForHeaderInSection(nullptr, 4), "Graphic");
}

using PictureListDeathTest = PictureListViewControllerTests;

// GoogleTest runs suites whose names end in DeathTest ahead of the others.
TEST_F(PictureListDeathTest, APlateSectionOutOfRangeEndsTheProcess)
{
    writeContent({}, {});
    auto list = KWViewUtil::initWithNibNameUsingClassName<ColorTestListViewController>();
    // The plate sections run from 0 to 4; these are the nearest values outside.
    for (int section : { -1, 5 }) {
        // EXPECT_DEATH does not count an exception that leaves its statement as a death. The
        // noexcept lambda turns one into termination, and the message must still match.
        EXPECT_DEATH([&]() noexcept { list->titleForHeaderInSection(nullptr, section); }(),
            "Classes/ColorTestListViewController:176.*\n.*!! OUT OF Bounder !!");
    }
    // The illusion list does not check.
    auto illusions = KWViewUtil::initWithNibNameUsingClassName<VisionIllusionListViewController>();
    // Section 3 is one past the last illusion kind and gives an empty title instead of ending the
    // process.
    EXPECT_EQ(illusions->titleForHeaderInSection(nullptr, 3), "");
}

} // namespace
