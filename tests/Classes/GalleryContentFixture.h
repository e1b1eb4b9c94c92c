#pragma once

#include "KWLibrary/KWDatabaseManager.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSBundle.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A gallery row of the fixture database. A picture of 0 x 0 points is stored as NULL; one with
// a negative width as bytes that are no picture.
struct GalleryFixtureRow {
    int pk;
    int type;
    const char* firstText; // TITLE or CORRECT_ANSWER; null for NULL
    const char* description; // null for NULL
    CGSize image { 40, 30 };
    CGSize icon { 34, 20 };
};

// PNG bytes of a plain picture of the size in points, one pixel per point.
std::string pictureBytes(CGSize points);

// A bundle folder of the test's own holding a content database written from rows, made the main
// bundle for the test; the shared manager is dropped afterwards.
class GalleryContentFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void writeContent(const std::vector<GalleryFixtureRow>& illusions, const std::vector<GalleryFixtureRow>& plates);
    // `count` pictures of each gallery, PK 1 ... count, all of kind 1.
    void writeGalleriesOf(int count);

    TemporaryFolder m_bundle;
    std::string m_savedResourcePath;
};
