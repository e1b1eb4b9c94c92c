/*
 * Turns the rows of a gallery's named statements into plain values. The gallery picks the
 * statement, a reader steps it, and columns are taken by position, so the column order of each
 * query has to match the indexes used here. Nothing is kept between calls.
 */
#include "Classes/PictureGalleryContent.h"

#include "Classes/PictureGallery.h"
#include "KWLibrary/KWStatementReader.h"
#include "Platform/Foundation/NSData.h"
#include "Platform/UIKit/UIImage.h"

#include <algorithm>

std::vector<int> PictureGalleryContent::loadImagePk(const PictureGallery& gallery)
{
    int imageCount = 0;
    {
        KWStatementReader count(gallery.statement(GalleryQuery::ImageCount));
        if (count.step())
            imageCount = std::max(0, count.intColumn(0));
    }
    std::vector<int> keys;
    keys.reserve(static_cast<size_t>(imageCount));
    KWStatementReader pks(gallery.statement(GalleryQuery::ImagePks));
    // The size is tested before the step, so no further row is read once the count is reached.
    while (keys.size() < static_cast<size_t>(imageCount) && pks.step())
        keys.push_back(pks.intColumn(0));
    // The loop stops at the count, so this can only pad: a count of 5 with 3 keys read leaves two
    // trailing missingKey slots.
    keys.resize(static_cast<size_t>(imageCount), missingKey);
    return keys;
}

std::optional<PictureGalleryContent::Page> PictureGalleryContent::readPage(const PictureGallery& gallery, int pk)
{
    KWStatementReader reader(gallery.statement(GalleryQuery::PageImage));
    reader.bindInt(1, pk);
    if (!reader.step())
        return std::nullopt;
    return Page { UIImage::imageWithData(reader.blobColumn(0)), reader.textColumn(1), reader.textColumn(2) };
}

std::vector<PictureGalleryContent::ListRow> PictureGalleryContent::readListRows(const PictureGallery& gallery)
{
    std::vector<ListRow> rows;
    KWStatementReader reader(gallery.statement(GalleryQuery::ListImages));
    while (reader.step()) {
        Ref<NSData> icon = reader.blobColumn(1);
        rows.push_back({ reader.intColumn(0), icon->length() ? icon.ptr() : nullptr, reader.intColumn(2), reader.textColumn(3) });
    }
    return rows;
}
