#include "tests/Classes/GalleryContentFixture.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "content/ContentDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

std::string pictureBytes(CGSize points)
{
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

content::PngBytes pictureOrNothing(CGSize size)
{
    if (size.width == 0 && size.height == 0)
        return {};
    std::string bytes = size.width < 0 ? std::string("not a picture") : pictureBytes(size);
    return content::PngBytes(bytes.begin(), bytes.end());
}

template<typename Row>
std::vector<Row> contentRows(const std::vector<GalleryFixtureRow>& rows, std::string Row::*text)
{
    std::vector<Row> written;
    for (const GalleryFixtureRow& row : rows) {
        Row& added = written.emplace_back();
        added.pk = row.pk;
        added.image = pictureOrNothing(row.image);
        added.icon = pictureOrNothing(row.icon);
        added.type = row.type;
        added.*text = row.firstText ? row.firstText : "";
        added.description = row.description ? row.description : "";
    }
    return written;
}

// The generator writes texts; a missing one is made NULL afterwards, as a damaged file has it.
void clearMissingTexts(const std::string& path, const ContentSchema::Table& table, const std::vector<GalleryFixtureRow>& rows)
{
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    for (const GalleryFixtureRow& row : rows) {
        for (auto [column, missing] : { std::pair { table.textColumn, !row.firstText }, std::pair { "DESCRIPTION", !row.description } }) {
            if (!missing)
                continue;
            std::string update = std::string("UPDATE ") + table.name + " SET " + column + " = NULL WHERE PK = " + std::to_string(row.pk);
            if (sqlite3_exec(database, update.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("fixture database: ") + sqlite3_errmsg(database));
        }
    }
    sqlite3_close(database);
}

} // namespace

void GalleryContentFixture::SetUp()
{
    m_savedResourcePath = NSBundle::mainBundle().resourcePath();
    NSBundle::mainBundle().setResourcePath(m_bundle.path());
}

void GalleryContentFixture::TearDown()
{
    KWDatabaseManager::releaseSharedDatabaseManager();
    NSBundle::mainBundle().setResourcePath(m_savedResourcePath);
}

void GalleryContentFixture::writeContent(const std::vector<GalleryFixtureRow>& illusions, const std::vector<GalleryFixtureRow>& plates)
{
    const std::string path = m_bundle.file(ContentSchema::databaseFileName);
    NSResult<void> written = content::writeContentDatabase(path, contentRows(illusions, &content::IllusionRow::title),
        contentRows(plates, &content::ColorTestRow::correctAnswer));
    if (!written)
        throw std::runtime_error("fixture database: " + written.error());
    clearMissingTexts(path, ContentSchema::visionIllusionImages, illusions);
    clearMissingTexts(path, ContentSchema::colorTestImages, plates);
}

void GalleryContentFixture::writeGalleriesOf(int count)
{
    std::vector<GalleryFixtureRow> rows;
    for (int pk = 1; pk <= count; ++pk)
        rows.push_back({ pk, 1, "Title", "Description" });
    writeContent(rows, rows);
}
