#pragma once

#include <cstddef>
#include <cstdint>

// A statement of the shared manager's cache: its key and the SQL it is prepared from.
struct KWNamedStatement {
    const char* key;
    const char* sql;
};

enum class KWContentGallery : uint8_t {
    VisionIllusion,
    ColorTest,
};

enum class KWContentQuery : uint8_t {
    ImageCount, // first row; column 0: the count
    ImagePks, // all rows, in TYPE then PK order; column 0: PK
    PageImage, // parameter 1: PK; first row; columns: IMAGE, then the two texts of the page
    ListImages, // all rows, in PK order; columns: PK, IMAGE_ICON, TYPE, the row's title
};

inline constexpr std::size_t kwContentQueryCount = 4;

// Every query the application runs on the content database, four per gallery, the twins in
// the same order. Each SQL text ends in one space.
inline constexpr KWNamedStatement kwContentStatements[] = {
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

constexpr const KWNamedStatement& kwContentStatement(KWContentGallery gallery, KWContentQuery query)
{
    return kwContentStatements[static_cast<std::size_t>(gallery) * kwContentQueryCount + static_cast<std::size_t>(query)];
}
