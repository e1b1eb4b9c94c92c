#pragma once

#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSObject.h"

#include <optional>
#include <string>
#include <vector>

class UIImage;
struct PictureGallery;

// The gallery screens' reads of the content database, each through its named statement of the
// shared manager. A read that finds no row answers nothing; a NULL text reads as "" and a NULL,
// empty or undecodable picture as no picture.
class PictureGalleryContent {
public:
    // The browser's keys in display order (TYPE, then PK), as many as the gallery's count of
    // pictures. Should the key query yield fewer rows than the count, the rest hold missingKey.
    static std::vector<int> loadImagePk(const PictureGallery&);
    static constexpr int missingKey = -2147483647 - 1;

    struct Page {
        RefPtr<UIImage> image;
        // An illusion's title or a plate's correct answer.
        std::string firstText;
        std::string description;
    };
    static std::optional<Page> readPage(const PictureGallery&, int pk);

    struct ListRow {
        int pk;
        // Encoded: a list decodes the icons of the rows it shows only.
        RefPtr<NSData> icon;
        int type;
        // An illusion's title or a plate's description.
        std::string title;
    };
    // Every picture in PK order.
    static std::vector<ListRow> readListRows(const PictureGallery&);
};
