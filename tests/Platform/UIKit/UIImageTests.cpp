/*
 * Makes small PNG pictures in memory and loads them through UIImage, from bytes, by name out of
 * the bundle, or around an existing CGImage. Each picture is red above and blue below, so a
 * drawing that is upside down or shifted shows in single pixels. The fixture points the main
 * bundle at a folder of its own, and writeResource has to put a file there before imageNamed asks
 * for it. The checks turn on density: pixels divided by scale give the size in points.
 */
#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSData.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIScreen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr CGColor red { 1, 0, 0, 1 };
constexpr CGColor blue { 0, 0, 1, 1 };

// A picture of `width` x `height` pixels at `scale`, red in its top half and blue below.
Ref<CGImage> twoBandPicture(size_t width, size_t height, CGFloat scale)
{
    // The context is sized in points, so the pixels are divided by the scale: 40 x 20 pixels at 2
    // make 20 x 10 points.
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(static_cast<CGFloat>(width) / scale, static_cast<CGFloat>(height) / scale), scale);
    CGFloat pointHeight = static_cast<CGFloat>(height) / scale;
    context->setFillColor(red);
    // The width only has to exceed that of the picture; the context clips the rest.
    context->fillRect(CGRectMake(0, 0, 1000, pointHeight / 2));
    context->setFillColor(blue);
    context->fillRect(CGRectMake(0, pointHeight / 2, 1000, pointHeight / 2));
    return CGBitmapContextCreateImage(*context);
}

Ref<NSData> pngData(size_t width, size_t height, CGFloat scale)
{
    return makeRef<NSData>(CGImagePNGRepresentation(twoBandPicture(width, height, scale)));
}

class UIImageTests : public testing::Test {
protected:
    void SetUp() override
    {
        m_previousResources = NSBundle::mainBundle().resourcePath();
        // The process id keeps test processes running at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("UIImageTests-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        NSBundle::mainBundle().setResourcePath(m_folder.string());
    }
    void TearDown() override
    {
        NSBundle::mainBundle().setResourcePath(m_previousResources);
        std::filesystem::remove_all(m_folder);
    }
    void writeResource(const std::string& name, const NSData& data)
    {
        // A failed assertion leaves only this helper and marks the test as failed; the calling
        // test goes on.
        ASSERT_TRUE(data.writeToFile((m_folder / name).string(), true));
    }

    std::filesystem::path m_folder;
    std::string m_previousResources;
};

TEST_F(UIImageTests, SizeInPointsComesFromTheDensity)
{
    RefPtr<UIImage> single = UIImage::imageWithData(pngData(40, 20, 1));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->size(), CGSizeMake(40, 20));
    EXPECT_EQ(single->scale(), 1);
    RefPtr<UIImage> doubled = UIImage::imageWithData(pngData(40, 20, 2));
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->size(), CGSizeMake(20, 10));
    EXPECT_EQ(doubled->scale(), 2);
    EXPECT_EQ(doubled->cgImage().width(), 40u);
    // A picture that did not come from a named resource reports "data" as its name.
    EXPECT_EQ(doubled->resourceName(), "data");
}

TEST_F(UIImageTests, NothingForEmptyOrUndecodableBytes)
{
    EXPECT_FALSE(UIImage::imageWithData(NSData()));
    const char text[] = "not a picture at all";
    EXPECT_FALSE(UIImage::imageWithData(NSData(text, sizeof text)));
    Ref<NSData> whole = pngData(8, 8, 1);
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 also damages the chunk before it. A
    // picture cut short must give nothing, not a partly decoded image.
    EXPECT_FALSE(UIImage::imageWithData(NSData(whole->bytes(), whole->length() - 20)));
}

TEST_F(UIImageTests, PicturesByNameComeFromTheBundleOnce)
{
    writeResource("btn_play.png", pngData(60, 40, 2));
    RefPtr<UIImage> first = UIImage::imageNamed("btn_play.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->resourceName(), "btn_play.png");
    EXPECT_EQ(first->size(), CGSizeMake(30, 20));
    // With the file gone, the second lookup can succeed only from the cache, and it must return
    // the same object.
    std::filesystem::remove(m_folder / "btn_play.png");
    EXPECT_EQ(UIImage::imageNamed("btn_play.png"), first) << "the cached picture";
}

TEST_F(UIImageTests, AScreenOfWholePixelsPerPointTakesThePictureDrawnForIt)
{
    // The plain name holds the 2x picture here; the suffixed files serve the other densities.
    writeResource("chart.png", pngData(20, 20, 2));
    writeResource("chart@3x.png", pngData(30, 30, 3));
    writeResource("chart@1x.png", pngData(10, 10, 1));
    struct Case {
        CGFloat scale;
        // The scale of the picture expected. At 1.5, which is not whole, and at 4, for which there
        // is no file, the plain 2x picture is taken.
        CGFloat pictureScale;
    } cases[] = { { 3, 3 }, { 1, 1 }, { 2, 2 }, { 1.5, 2 }, { 4, 2 } };
    for (const Case& c : cases) {
        // The same name is asked for at each scale, so a picture cached for one scale must not
        // answer for another.
        UIScreen::mainScreen().setScale(c.scale, c.scale);
        RefPtr<UIImage> image = UIImage::imageNamed("chart.png");
        ASSERT_TRUE(image) << c.scale;
        EXPECT_EQ(image->scale(), c.pictureScale) << c.scale;
        EXPECT_EQ(image->size(), CGSizeMake(10, 10)) << "the same picture in points";
        EXPECT_EQ(image->resourceName(), "chart.png");
    }
    // The screen is shared by the whole process, so later tests need the default scale back.
    UIScreen::mainScreen().setScale(UIScreen::defaultScale, UIScreen::defaultScale);
}

TEST_F(UIImageTests, ANameWithoutExtensionFindsThePNG)
{
    writeResource("btn_pause.png", pngData(10, 10, 1));
    RefPtr<UIImage> image = UIImage::imageNamed("btn_pause");
    ASSERT_TRUE(image);
    // The name is reported as it was asked for, without the extension that was found.
    EXPECT_EQ(image->resourceName(), "btn_pause");
}

TEST_F(UIImageTests, NothingForAMissingOrBrokenResource)
{
    // No such file was written to the folder. A missing file, undecodable bytes and an empty name
    // all give null.
    EXPECT_FALSE(UIImage::imageNamed("46px-Snellen_chart.png"));
    const char text[] = "garbage";
    writeResource("broken.png", NSData(text, sizeof text));
    EXPECT_FALSE(UIImage::imageNamed("broken.png"));
    EXPECT_FALSE(UIImage::imageNamed(""));
}

TEST_F(UIImageTests, WrapsAPictureMadeInMemory)
{
    Ref<CGImage> picture = twoBandPicture(6, 4, 2);
    Ref<UIImage> image = UIImage::imageWithCGImage(picture);
    // The same CGImage is held, not a copy of its pixels.
    EXPECT_EQ(&image->cgImage(), picture.ptr());
    EXPECT_EQ(image->size(), CGSizeMake(3, 2));
    EXPECT_EQ(image->resourceName(), "data");
}

// A view's picture stands upright in the window's top-down coordinates, pixel for pixel at 2x.
TEST_F(UIImageTests, DrawsUprightInTopDownSpace)
{
    Ref<UIImage> image = UIImage::imageWithCGImage(twoBandPicture(8, 8, 2));
    RefPtr<CGContext> window = CGContext::createForDisplay(CGSizeMake(10, 10), 2);
    // The picture is 4 x 4 points, so at this rectangle and scale 2 it covers pixels 2 to 9 both
    // ways, one for one: red in rows 2 to 5, blue in rows 6 to 9.
    image->drawInRect(*window, CGRectMake(1, 1, 4, 4));
    Ref<CGImage> shot = CGBitmapContextCreateImage(*window);
    EXPECT_EQ(shot->pixelAt(2, 2), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(shot->pixelAt(9, 5), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(shot->pixelAt(2, 6), (CGPixel { 0, 0, 255, 255 }));
    EXPECT_EQ(shot->pixelAt(9, 9), (CGPixel { 0, 0, 255, 255 }));
    // Columns 1 and 10 lie just outside the picture and must stay fully transparent, with no
    // blurred edge.
    EXPECT_EQ(shot->pixelAt(1, 5).alpha, 0);
    EXPECT_EQ(shot->pixelAt(10, 5).alpha, 0);
    EXPECT_EQ(window->getCTM(), CGAffineTransformMakeScale(2, 2)) << "the state is restored";
}

} // namespace
