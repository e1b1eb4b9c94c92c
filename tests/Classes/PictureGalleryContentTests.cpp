/*
 * Writes small sets of illusions and plates and checks what comes back through
 * PictureGalleryContent: the keys in browsing order, the picture and texts of one key, and the
 * rows for a list. Each read is a static call that takes the gallery's description, so both
 * galleries go through the same functions. Content has to be written before the first read. The
 * last test needs no content and checks the descriptions themselves.
 */
#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Platform/Foundation/NSData.h"
#include "Platform/UIKit/UIImage.h"
#include "tests/Classes/GalleryContentFixture.h"

namespace {

class PictureGalleryContentTests : public GalleryContentFixture {
protected:
    // Illusions (PK: TYPE) 3: 2, 5: 1, 7: 2, 9: 3; plates 2: 5, 4: 4, 6: 1.
    void writeMixedContent()
    {
        // A row holds key, type, first text, description, picture size and icon size. Sizes of
        // zero (key 7) and of -1 by 1 (key 9) both read back as no picture and no icon.
        writeContent(
        {
            { 3, 2, "Arrows", nullptr, { 200, 100 } },
            { 5, 1, "Grey squares", "Two equal greys." },
            { 7, 2, nullptr, "Untitled", { 0, 0 }, { 0, 0 } },
            { 9, 3, "Rings", "Still rings seem to turn.", { -1, 1 }, { -1, 1 } },
        },
        {
            { 2, 5, "12", "A twelve in dots." },
            { 4, 4, nullptr, "Nothing to see." },
            { 6, 1, "74", "A grid plate." },
        });
    }
};

} // namespace

TEST_F(PictureGalleryContentTests, KeysFollowTypeThenKey)
{
    writeMixedContent();
    // Type decides first and key breaks ties: 5 has type 1, 3 and 7 share type 2, and 9 has type
    // 3.
    EXPECT_EQ(PictureGalleryContent::loadImagePk(visionIllusionGallery), (std::vector<int> { 5, 3, 7, 9 }));
    EXPECT_EQ(PictureGalleryContent::loadImagePk(colorTestGallery), (std::vector<int> { 6, 4, 2 }));
    // The statements are reset before each use, so a second read gives the same keys.
    EXPECT_EQ(PictureGalleryContent::loadImagePk(colorTestGallery), (std::vector<int> { 6, 4, 2 }));
}

TEST_F(PictureGalleryContentTests, EmptyGalleriesHaveNoKeysAndNoRows)
{
    writeContent({}, {});
    EXPECT_TRUE(PictureGalleryContent::loadImagePk(visionIllusionGallery).empty());
    EXPECT_TRUE(PictureGalleryContent::readListRows(colorTestGallery).empty());
    // A key that is not there gives an empty result, not a page with empty fields.
    EXPECT_FALSE(PictureGalleryContent::readPage(colorTestGallery, 1));
}

TEST_F(PictureGalleryContentTests, PageReadsPictureAndTextsOfItsKey)
{
    writeMixedContent();
    auto arrows = PictureGalleryContent::readPage(visionIllusionGallery, 3);
    ASSERT_TRUE(arrows);
    ASSERT_TRUE(arrows->image);
    EXPECT_EQ(arrows->image->size(), CGSizeMake(200, 100));
    EXPECT_EQ(arrows->firstText, "Arrows");
    // A null text in the content arrives as an empty string.
    EXPECT_EQ(arrows->description, "");

    auto untitled = PictureGalleryContent::readPage(visionIllusionGallery, 7);
    ASSERT_TRUE(untitled);
    EXPECT_FALSE(untitled->image);
    EXPECT_EQ(untitled->firstText, "");
    // Key 9 still has a page; only its image is null.
    EXPECT_FALSE(PictureGalleryContent::readPage(visionIllusionGallery, 9)->image);

    auto plate = PictureGalleryContent::readPage(colorTestGallery, 4);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->firstText, "");
    EXPECT_EQ(plate->description, "Nothing to see.");
    EXPECT_EQ(PictureGalleryContent::readPage(colorTestGallery, 6)->firstText, "74");
    // Key 3 exists among the illusions only, so a lookup must not cross galleries.
    EXPECT_FALSE(PictureGalleryContent::readPage(colorTestGallery, 3));
}

TEST_F(PictureGalleryContentTests, ListRowsComeInKeyOrderWithTheirIconsKindsAndTitles)
{
    writeMixedContent();
    auto illusions = PictureGalleryContent::readListRows(visionIllusionGallery);
    ASSERT_EQ(illusions.size(), 4u);
    std::vector<int> pks, types;
    for (auto& row : illusions) {
        pks.push_back(row.pk);
        types.push_back(row.type);
    }
    // List rows go by key alone, unlike the keys for browsing, so their types come mixed and
    // grouping is left to the reader.
    EXPECT_EQ(pks, (std::vector<int> { 3, 5, 7, 9 }));
    EXPECT_EQ(types, (std::vector<int> { 2, 1, 2, 3 }));
    // The icons come encoded; a list decodes them as their rows show.
    auto decoded = [](const RefPtr<NSData>& icon) { return icon ? UIImage::imageWithData(*icon) : nullptr; };
    ASSERT_TRUE(decoded(illusions[0].icon));
    EXPECT_EQ(decoded(illusions[0].icon)->size(), CGSizeMake(34, 20));
    EXPECT_FALSE(decoded(illusions[2].icon));
    EXPECT_FALSE(decoded(illusions[3].icon));
    EXPECT_EQ(illusions[2].title, "");
    EXPECT_EQ(illusions[1].title, "Grey squares");

    // The plates' rows are titled by their descriptions.
    auto plates = PictureGalleryContent::readListRows(colorTestGallery);
    ASSERT_EQ(plates.size(), 3u);
    // Index 1 is key 4, which has no first text, so this title can only be the description.
    EXPECT_EQ(plates[1].title, "Nothing to see.");
}

TEST(PictureGalleryTests, KindTitlesAndTitleFormats)
{
    EXPECT_STREQ(visionIllusionGallery.typeTitle(1), "Color");
    EXPECT_STREQ(visionIllusionGallery.typeTitle(3), "Other");
    // Kinds count from 1. Numbers just outside the range, 0 and 4, give null.
    EXPECT_EQ(visionIllusionGallery.typeTitle(4), nullptr);
    EXPECT_EQ(visionIllusionGallery.typeTitle(0), nullptr);
    EXPECT_STREQ(colorTestGallery.typeTitle(5), "Graphic");
    EXPECT_EQ(colorTestGallery.typeTitles.size(), 5u);
    EXPECT_STREQ(colorTestGallery.titleFormat, "Color Test: %i/%i");
    EXPECT_STREQ(visionIllusionGallery.titleFormat, "Vision Illusion: %i/%i");
}
