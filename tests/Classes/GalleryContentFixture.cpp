/*
 * Gives a test its own bundle folder with a content database written from short row descriptions.
 * SetUp points the main bundle at the folder and TearDown puts the old path back. Between them,
 * writeContent turns each row into its stored form through contentRows, which draws and encodes a
 * real PNG of each requested size, so that code under test decodes true pictures.
 */
#include "tests/Classes/GalleryContentFixture.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "ContentSchema/ContentSchema.h"
#include "tests/support/FixtureContentDatabase.h"

#include <cmath>
#include <optional>
#include <stdexcept>

std::string pictureBytes(CGSize points)
{
    // Rounds to the nearest pixel, where a plain cast would cut off: 33.6 points become 34 pixels,
    // not 33.
    size_t width = static_cast<size_t>(std::lround(points.width));
    size_t height = static_cast<size_t>(std::lround(points.height));
    RefPtr<CGContext> context = CGBitmapContextCreate(width, height, 8, 0, CGColorSpaceCreateDeviceRGB(), CGImageAlphaInfo::PremultipliedLast);
    if (!context)
        throw std::runtime_error("cannot make a fixture picture");
    context->setFillColor(CGColor { 0.2f, 0.4f, 0.8f, 1 });
    context->fillRect(CGRectMake(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
    std::vector<uint8_t> png = CGImagePNGRepresentation(CGBitmapContextCreateImage(*context));
    return std::string(png.begin(), png.end());
}

namespace {

std::optional<content::PngBytes> pictureOrNothing(CGSize size)
{
    if (size.width == 0 && size.height == 0)
        return std::nullopt;
    std::string bytes = size.width < 0 ? std::string("not a picture") : pictureBytes(size);
    return content::PngBytes(bytes.begin(), bytes.end());
}

std::optional<std::string> textOrNothing(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

std::vector<FixtureContentRow> contentRows(const std::vector<GalleryFixtureRow>& rows)
{
    std::vector<FixtureContentRow> written;
    // A 0 x 0 size is passed on differently for the two pictures: the image stays without a value,
    // while the icon becomes a zero-length byte string.
    for (const GalleryFixtureRow& row : rows)
        written.push_back({ row.pk, row.type, textOrNothing(row.firstText), textOrNothing(row.description), pictureOrNothing(row.image),
            pictureOrNothing(row.icon).value_or(content::PngBytes()) });
    return written;
}

} // namespace

void GalleryContentFixture::SetUp()
{
    m_savedResourcePath = NSBundle::mainBundle().resourcePath();
    NSBundle::mainBundle().setResourcePath(m_bundle.path());
}

void GalleryContentFixture::TearDown()
{
    // The shared manager goes before the path is restored and before m_bundle is destroyed, so the
    // next test's manager is a new one that does not carry over this test's database.
    KWDatabaseManager::releaseSharedDatabaseManager();
    NSBundle::mainBundle().setResourcePath(m_savedResourcePath);
}

void GalleryContentFixture::writeContent(const std::vector<GalleryFixtureRow>& illusions, const std::vector<GalleryFixtureRow>& plates)
{
    writeFixtureContentDatabase(m_bundle.file(ContentSchema::databaseFileName), contentRows(illusions), contentRows(plates));
}

void GalleryContentFixture::writeGalleriesOf(int count)
{
    std::vector<GalleryFixtureRow> rows;
    for (int pk = 1; pk <= count; ++pk)
        rows.push_back({ pk, 1, "Title", "Description" });
    // One list serves both tables, so the same key exists in each gallery.
    writeContent(rows, rows);
}
