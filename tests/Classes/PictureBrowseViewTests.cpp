/*
 * Checks the two kinds of gallery page without a browser around them: where the picture and the
 * texts lie, what an empty or absent row leaves, and how a page turns over. The fixture writes two
 * illusion rows and one plate row, and a test puts a page into the window, gives it a pk and
 * compares its frames with numbers worked out for a page of 320 by 460. Advancing m_touches moves
 * the time, so a turn can be looked at halfway.
 */
#include "Classes/ColorTestImageBrowseView.h"
#include "Classes/VisionIllusionImageBrowseView.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "tests/Classes/GalleryContentFixture.h"
#include "tests/support/WindowFixture.h"

namespace {

// The middle of this page, (160, 230), is the point the expected positions are worked out from.
const CGRect pageFrame = CGRectMake(0, 0, 320, 460);

class PictureBrowseViewTests : public GalleryContentFixture, protected WindowFixture {
protected:
    void SetUp() override
    {
        GalleryContentFixture::SetUp();
        // Illusion 1 is a full row with a picture of 200 by 100, and illusion 2 has neither texts
        // nor a picture size. No row has the pk 99 that a test asks for.
        writeContent(
            {
                { 1, 1, "Grey squares", "Two equal greys, one on a dark ground and one on a light ground, look different.", { 200, 100 } },
                { 2, 1, nullptr, nullptr, { 0, 0 } },
            },
            {
                { 1, 4, "12", "The number twelve in dots of red and orange among grey-green dots.", { 200, 100 } },
            });
        m_window->setHidden(false);
    }
    void TearDown() override
    {
        // Gives a turn that a test left running time to end before the content is taken down.
        m_touches.advance(5);
        GalleryContentFixture::TearDown();
    }

    template<typename Page>
    Ref<Page> show(Ref<Page> page)
    {
        page->setClipsToBounds(true);
        m_window->addSubview(page);
        return page;
    }
};

TEST_F(PictureBrowseViewTests, FrontShowsThePictureAtItsOwnSizeInTheMiddle)
{
    auto page = show(makeRef<VisionIllusionImageBrowseView>(pageFrame));
    page->setVisionIllusionImagePk(1);
    EXPECT_EQ(page->visionIllusionImagePk(), 1);
    EXPECT_TRUE(page->showsFront());
    // The title already has its text but is not a subview yet; the texts join the page when it
    // turns.
    EXPECT_EQ(page->subviews().size(), 1u);
    // The picture is centred: (320 - 200) / 2 = 60 and (460 - 100) / 2 = 180.
    EXPECT_EQ(page->visionIllusionImage().frame(), CGRectMake(60, 180, 200, 100));
    EXPECT_EQ(page->lblTitle().text(), "Grey squares");
}

TEST_F(PictureBrowseViewTests, BackTextsStackAboutTheMiddleAsEachGalleryPlacesThem)
{
    auto illusion = show(makeRef<VisionIllusionImageBrowseView>(pageFrame));
    illusion->setVisionIllusionImagePk(1);
    auto plate = show(makeRef<ColorTestImageBrowseView>(pageFrame));
    plate->setColorTestImagePk(1);

    struct Case {
        PictureBrowseView& page;
        UILabel& first;
        // How far the description's centre lies below the middle, as a share of the first text's
        // height h1. The gap between the texts is h1 * (drop - 0.5). With h1 = 20 and h2 = 60 the
        // first text ends at 210; a drop of 1 starts the description at 220, a drop of 0.5 at 210.
        CGFloat drop;
        UITextAlignment firstAlignment;
    };
    for (const Case& testCase : { Case { illusion, illusion->lblTitle(), 1, UITextAlignment::Center }, Case { plate, plate->lblAnswer(), 0.5f, UITextAlignment::Left } }) {
        SCOPED_TRACE(testCase.page.className());
        UILabel& description = testCase.page.lblDescription();
        CGFloat h1 = testCase.first.frame().size.height;
        CGFloat h2 = description.frame().size.height;
        EXPECT_GT(h1, 0);
        // The description wraps onto several lines of the 300-point text width.
        EXPECT_GT(h2, h1);
        EXPECT_EQ(testCase.first.frame().size.width, 300);
        EXPECT_EQ(description.frame().size.width, 300);
        EXPECT_EQ(testCase.first.center(), CGPointMake(160, 230 - h2 * 0.5f));
        EXPECT_EQ(description.center(), CGPointMake(160, 230 + h1 * testCase.drop));
        EXPECT_EQ(testCase.first.textAlignment(), testCase.firstAlignment);
        EXPECT_EQ(description.textAlignment(), UITextAlignment::Left);
        EXPECT_EQ(testCase.first.font().pointSize(), description.font().pointSize() + 3);
    }
    // On the plate page the two texts touch; on the illusion page half the title's height apart.
    EXPECT_FLOAT_EQ(CGRectGetMinY(plate->lblDescription().frame()), CGRectGetMaxY(plate->lblAnswer().frame()));
    EXPECT_FLOAT_EQ(CGRectGetMinY(illusion->lblDescription().frame()) - CGRectGetMaxY(illusion->lblTitle().frame()), illusion->lblTitle().frame().size.height * 0.5f);
}

TEST_F(PictureBrowseViewTests, EmptyRowsAndMissingKeysLeaveBlankSides)
{
    auto page = show(makeRef<VisionIllusionImageBrowseView>(pageFrame));
    page->setVisionIllusionImagePk(2);
    EXPECT_EQ(page->visionIllusionImage().frame().size, CGSizeZero);
    EXPECT_EQ(page->lblTitle().text(), "");
    // An empty text keeps the full width of 300 and gets no height.
    EXPECT_EQ(page->lblTitle().frame().size, CGSizeMake(300, 0));

    page->setVisionIllusionImagePk(1);
    page->setVisionIllusionImagePk(99);
    // No row: what the page showed stays.
    EXPECT_EQ(page->visionIllusionImagePk(), 99);
    EXPECT_EQ(page->lblTitle().text(), "Grey squares");
    EXPECT_EQ(page->visionIllusionImage().frame(), CGRectMake(60, 180, 200, 100));
}

TEST_F(PictureBrowseViewTests, FlipTurnsToTheBackAndBackIgnoringFlipsWhileTurning)
{
    auto page = show(makeRef<ColorTestImageBrowseView>(pageFrame));
    page->setColorTestImagePk(1);
    // Kept to show that two turns bring back the same image object.
    UIImage* picture = page->visionIllusionImage().image();

    page->flip();
    EXPECT_TRUE(page->isFilping());
    ASSERT_EQ(page->subviews().size(), 2u);
    // The description lies beneath the answer.
    EXPECT_EQ(page->subviews()[0].ptr(), &page->lblDescription());
    EXPECT_EQ(page->subviews()[1].ptr(), &page->lblAnswer());

    m_touches.advance(0.5);
    // This flip comes 0.5 seconds into the turn and is ignored. At 0.8 seconds the first turn is
    // over and the back still shows; a second turn would still be running.
    page->flip();
    EXPECT_FALSE(page->showsFront());
    m_touches.advance(0.3);
    EXPECT_FALSE(page->isFilping());

    page->didClickInfoButton(nullptr);
    m_touches.advance(0.8);
    EXPECT_TRUE(page->showsFront());
    EXPECT_FALSE(page->isFilping());
    EXPECT_EQ(page->subviews().size(), 1u);
    EXPECT_EQ(page->visionIllusionImage().image(), picture);
}

} // namespace
