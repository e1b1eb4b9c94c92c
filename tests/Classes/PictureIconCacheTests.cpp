/*
 * Checks that a row decodes its icon when asked for it and that the shared cache limits how many
 * decoded icons are held at once. The cache is one object for the whole process, so each test has
 * to leave it empty for the counts of the next to hold.
 */
#include "Classes/PictureCellizable.h"
#include "Classes/PictureIconCache.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/Foundation/NSData.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

Ref<NSData> iconBytes()
{
    RefPtr context = CGContext::createForDisplay(CGSizeMake(34, 20), 2);
    context->setFillColor(CGColor { 0.2f, 0.4f, 0.9f, 1 });
    context->fillRect(CGRectMake(4, 4, 20, 10));
    std::vector<uint8_t> png = CGImagePNGRepresentation(CGBitmapContextCreateImage(*context));
    return makeRef<NSData>(png.data(), png.size());
}

}

TEST(PictureIconCache, RowsDecodeWhenShownAndTheLongestUnshownGiveTheirIconsUp)
{
    Ref<NSData> bytes = iconBytes();
    std::vector<Ref<PictureCellizable>> rows;
    for (int i = 0; i < 200; ++i) {
        rows.push_back(makeRef<PictureCellizable>());
        // The rows share one data object, yet the cache counts them separately: a place belongs to
        // a row, not to its bytes.
        rows.back()->setIconData(bytes.ptr());
    }
    // Shown one after another, as a list scrolled from top to bottom shows them.
    for (auto& row : rows) {
        UIImage* icon = row->icon();
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->size(), CGSizeMake(34, 20));
    }
    EXPECT_EQ(PictureIconCache::shared().count(), PictureIconCache::capacity);
    // The first row shown again decodes again; a row just shown keeps its icon.
    UIImage* last = rows.back()->icon();
    EXPECT_TRUE(rows.front()->icon());
    EXPECT_EQ(rows.back()->icon(), last);
    rows.clear();
    // Destroying a row also gives up its place in the cache.
    EXPECT_EQ(PictureIconCache::shared().count(), 0u);
}

TEST(PictureIconCache, AnUndecodableIconIsNoIconAndTakesNoPlace)
{
    Ref row = makeRef<PictureCellizable>();
    const char junk[] = "not a picture";
    row->setIconData(makeRef<NSData>(junk, sizeof junk).ptr());
    EXPECT_FALSE(row->icon());
    // Asking again after a failed decode gives null again.
    EXPECT_FALSE(row->icon());
    EXPECT_EQ(PictureIconCache::shared().count(), 0u);
}
