#pragma once

#include "KWLibrary/KWNamedStatement.h"

#include <cstddef>
#include <cstdint>

// The two gallery tables of the content database, in the order of galleryStatements.
enum class GalleryTable : uint8_t {
    VisionIllusion,
    ColorTest,
};

enum class GalleryQuery : uint8_t {
    ImageCount, // first row; column 0: the count
    ImagePks, // all rows, in TYPE then PK order; column 0: PK
    PageImage, // parameter 1: PK; first row; columns: IMAGE, then the two texts of the page
    ListImages, // all rows, in PK order; columns: PK, IMAGE_ICON, TYPE, the row's title
};

inline constexpr std::size_t galleryQueryCount = 4;

// Every query the galleries run on the content database, four per gallery, the twins in the
// same order, each keyed by the screen that runs it. Each SQL text ends in one space.
inline constexpr KWNamedStatement galleryStatements[] = {
    { "VisionIllusionImageBrowseViewController.getVisionIllusionImageCount",
        "SELECT COUNT(*) FROM VISION_ILLUSION_IMAGES " },
    { "VisionIllusionImageBrowseViewController.selectVisionIllusionImagePk",
        "SELECT PK FROM VISION_ILLUSION_IMAGES ORDER BY TYPE, PK " },
    { "VisionIllusionImageBrowseView.getVisionIllusionImage",
        "SELECT IMAGE, TITLE, DESCRIPTION FROM VISION_ILLUSION_IMAGES WHERE PK = ? " },
    { "VisionIllusionListViewController.getVisionIllusionImage",
        "SELECT PK, IMAGE_ICON, TYPE, TITLE FROM VISION_ILLUSION_IMAGES ORDER BY PK " },
    { "ColorTestViewController.getColorTestImageCount",
        "SELECT COUNT(*) FROM COLOR_TEST_IMAGES " },
    { "ColorTestViewController.selectColorTestImagePk",
        "SELECT PK FROM COLOR_TEST_IMAGES ORDER BY TYPE, PK " },
    { "ColorTestImageBrowseView.getColorTestImage",
        "SELECT IMAGE, CORRECT_ANSWER, DESCRIPTION FROM COLOR_TEST_IMAGES WHERE PK = ? " },
    { "ColorTestListViewController.getColorTestImage",
        "SELECT PK, IMAGE_ICON, TYPE, DESCRIPTION FROM COLOR_TEST_IMAGES ORDER BY PK " },
};

constexpr const KWNamedStatement& galleryStatement(GalleryTable table, GalleryQuery query)
{
    return galleryStatements[static_cast<std::size_t>(table) * galleryQueryCount + static_cast<std::size_t>(query)];
}
